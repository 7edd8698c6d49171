// The pictures of the UI's Texture widgets, by resource name: a name we draw ourselves comes
// from the sprite atlas (no texture of its own, so it batches with the sprites); any other name
// is the PNG assets/<name>.png, read with SDL2_image once and kept as its own texture.
//
// A name that is neither (or a file that does not read, or a name that could leave the assets
// folder) is logged once and drawn as a neutral grey placeholder: a missing picture is a content
// fault, never a reason to stop the game.
#pragma once

#include "gl.h"
#include "sprite_texture.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace pawvane::render {

struct Picture {
    GLuint texture = 0; // the sprite atlas's, or the picture's own
    AtlasUv uv{0, 0, 1, 1};
    Vector2 pixelSize{0, 0};
    Color tint{1, 1, 1, 1}; // grey for the placeholder
    bool placeholder = false;
};

class TextureLibrary {
public:
    // The grey the placeholder is drawn in.
    static constexpr Color kPlaceholderTint{0.5f, 0.5f, 0.5f, 1};

    // Needs a current GL context; `sprites` must outlive it.
    explicit TextureLibrary(const SpriteTexture& sprites) : sprites_(sprites) {}
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // The picture of `name`, looked up in `assetsDir` on first use and kept from then on.
    const Picture& Get(std::string_view name, const std::filesystem::path& assetsDir);
    const SpriteTexture& sprites() const { return sprites_; }
    // Pictures read from files so far (for tests).
    size_t loadedFiles() const { return ownTextures_; }

private:
    Picture Resolve(std::string_view name, const std::filesystem::path& assetsDir);
    Picture Placeholder() const;

    const SpriteTexture& sprites_;
    std::map<std::string, Picture, std::less<>> pictures_;
    size_t ownTextures_ = 0;
};

} // namespace pawvane::render
