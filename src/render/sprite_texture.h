// Our sprite atlas on the GPU: generated once (SpriteAtlasGenerator, which also registers every
// sprite's size in SpriteAtlas::Default()) and shared by the UI pass and the 3D pass, which
// draws some pickups as pictures from it.
#pragma once

#include "gl.h"
#include "sprite_atlas_generator.h"

#include <string_view>

namespace pawvane::render {

// Where an entry lies in the atlas texture, normalised; v0 at the entry's top. Texel centres
// at the entry's edges, so filtering never reaches into the padding around it.
struct AtlasUv {
    float u0, v0, u1, v1;
};

class SpriteTexture {
public:
    // Needs a current GL context.
    SpriteTexture();
    ~SpriteTexture();
    SpriteTexture(const SpriteTexture&) = delete;
    SpriteTexture& operator=(const SpriteTexture&) = delete;

    const GeneratedAtlas& atlas() const { return atlas_; }
    const AtlasEntry* Find(std::string_view name) const { return atlas_.Find(name); }
    GLuint texture() const { return texture_; }
    static AtlasUv UvOf(const AtlasEntry& e);

private:
    GeneratedAtlas atlas_;
    GLuint texture_ = 0;
};

} // namespace pawvane::render
