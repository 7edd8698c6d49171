// A picture from the sprite table, tinted, optionally with a vertical gradient (top and bottom
// colours multiplied into the tint) and optionally filled by a fraction (bars that fill).
//
// Changing the picture does not change the size; MakePixelPerfect gives the sprite the pixel
// size the table lists for its name (a name the table lacks keeps the size, and is logged).
#pragma once

#include "widget.h"

#include <string>

namespace pawvane {

class SpriteAtlas;

enum class SpriteType { Simple, Sliced, Filled };
enum class FillDirection { Horizontal, Vertical, Radial360 };

class Sprite : public Widget {
public:
    std::string spriteName;
    SpriteType type = SpriteType::Simple;
    // Filled sprites: the shown fraction, 0..1, from the left (or bottom) unless invertFill.
    float fillAmount = 1;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;
    bool applyGradient = false;
    Color gradientTop{1, 1, 1, 1};
    Color gradientBottom{1, 1, 1, 1};
    // Where sizes come from; nullptr is SpriteAtlas::Default().
    const SpriteAtlas* atlas = nullptr;

    WidgetKind kind() const override { return WidgetKind::Sprite; }

    void SetGradient(Color top, Color bottom) {
        applyGradient = true;
        gradientTop = top;
        gradientBottom = bottom;
    }
    void MakePixelPerfect() override;
    // The colour at the top and bottom edges, gradient and final alpha applied.
    Color finalTopColor() const;
    Color finalBottomColor() const;
};

} // namespace pawvane
