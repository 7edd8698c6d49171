/*
 * Generates the sprite atlas, uploads it as one texture and converts entries to texture
 * coordinates.
 */
#include "sprite_texture.h"

#include "platform/ui/sprite_atlas.h"
#include "texture_upload.h"

namespace pawvane::render {

// atlas_ must stay declared before texture_: members initialise in that order, and the upload
// reads the finished image.
SpriteTexture::SpriteTexture()
    : atlas_(SpriteAtlasGenerator::Generate(&SpriteAtlas::Default())),
      texture_(UploadPremultiplied(atlas_.image)) {}

SpriteTexture::~SpriteTexture() {
    glDeleteTextures(1, &texture_);
}

// An entry at x 2, 8 wide, runs from 2.5/1024 to 9.5/1024.
AtlasUv SpriteTexture::UvOf(const AtlasEntry& e) {
    const float inv = 1.0f / SpriteAtlasGenerator::kAtlasSize;
    return {(static_cast<float>(e.x) + 0.5f) * inv, (static_cast<float>(e.y) + 0.5f) * inv,
            (static_cast<float>(e.x + e.width) - 0.5f) * inv,
            (static_cast<float>(e.y + e.height) - 0.5f) * inv};
}

} // namespace pawvane::render
