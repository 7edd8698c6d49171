#include "sprite.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "sprite_atlas.h"

namespace pawvane {

void Sprite::MakePixelPerfect() {
    const SpriteAtlas& table = atlas ? *atlas : SpriteAtlas::Default();
    const auto size = table.SizeOf(spriteName);
    if (!size) {
        // An empty table is a game without pictures (headless): there is nothing to measure
        // against, and the sprite keeps the size it was given.
        if (!spriteName.empty() && table.size() > 0)
            PV_LOG_WARN("sprite '%s' on '%s' is not in the sprite table", spriteName.c_str(),
                        gameObject().name.c_str());
        return;
    }
    width = size->x;
    height = size->y;
}

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
} // namespace

Color Sprite::finalTopColor() const {
    Color c = finalColor();
    return applyGradient ? Multiply(c, gradientTop) : c;
}

Color Sprite::finalBottomColor() const {
    Color c = finalColor();
    return applyGradient ? Multiply(c, gradientBottom) : c;
}

} // namespace pawvane
