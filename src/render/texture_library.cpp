/*
 * Turns texture names into drawable pictures and remembers each answer. Get calls Resolve the
 * first time it meets a name; Resolve tries the sprite atlas, then a PNG file, and falls back to
 * Placeholder. Whatever comes back is kept until the library dies, a fallback included, so a
 * failed file is neither read nor logged again.
 */
#include "texture_library.h"

#include "image.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "texture_upload.h"

namespace pawvane::render {
namespace {

constexpr std::string_view kPlaceholderSprite = "Sprite_White";

} // namespace

TextureLibrary::~TextureLibrary() {
    // Atlas pictures and placeholders carry the atlas's texture id, which belongs to the sprites,
    // so only textures uploaded from files are deleted.
    for (auto& [name, picture] : pictures_)
        if (!picture.placeholder && picture.texture != sprites_.texture())
            glDeleteTextures(1, &picture.texture);
}

const Picture& TextureLibrary::Get(std::string_view name, const std::filesystem::path& assetsDir) {
    if (const auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    // Map entries do not move when others are added, so references handed out earlier stay valid.
    return pictures_.emplace(std::string(name), Resolve(name, assetsDir)).first->second;
}

Picture TextureLibrary::Placeholder() const {
    Picture p;
    p.texture = sprites_.texture();
    if (const AtlasEntry* white = sprites_.Find(kPlaceholderSprite))
        p.uv = SpriteTexture::UvOf(*white);
    p.tint = kPlaceholderTint;
    p.placeholder = true;
    return p;
}

Picture TextureLibrary::Resolve(std::string_view name, const std::filesystem::path& assetsDir) {
    if (const AtlasEntry* e = sprites_.Find(name)) {
        Picture p;
        p.texture = sprites_.texture();
        p.uv = SpriteTexture::UvOf(*e);
        p.pixelSize = {static_cast<float>(e->width), static_cast<float>(e->height)};
        return p;
    }
    const std::string shown(name);
    // Checked before the path is built, because the name becomes part of it.
    if (!Resources::IsSafeName(name)) {
        PV_LOG_WARN("texture '%s' is not a picture name inside the assets; drawn as a grey "
                    "placeholder",
                    shown.c_str());
        return Placeholder();
    }
    const std::filesystem::path file = assetsDir / (shown + ".png");
    std::string error;
    const std::optional<Image> image = Image::LoadPng(file, &error);
    if (!image) {
        PV_LOG_WARN("no picture for texture '%s' (not one we draw, and assets/%s.png does not "
                    "read: %s); drawn as a grey placeholder",
                    shown.c_str(), shown.c_str(), error.c_str());
        return Placeholder();
    }
    Picture p;
    p.texture = UploadPremultiplied(*image);
    p.pixelSize = {static_cast<float>(image->width()), static_cast<float>(image->height())};
    ++ownTextures_;
    return p;
}

} // namespace pawvane::render
