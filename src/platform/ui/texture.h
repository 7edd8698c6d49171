// A whole picture by resource name (logos, large backgrounds), drawn over the widget's rectangle
// with the given part of the picture (uvRect, 0..1).
#pragma once

#include "widget.h"

#include <string>

namespace pawvane {

class Texture : public Widget {
public:
    std::string textureName;
    Rect uvRect{0, 0, 1, 1};
    // Pixel size of the picture, for MakePixelPerfect; (0, 0) when unknown.
    Vector2 pixelSize{0, 0};

    WidgetKind kind() const override { return WidgetKind::Texture; }
    void MakePixelPerfect() override {
        if (pixelSize.x > 0 && pixelSize.y > 0) SetSize(pixelSize.x, pixelSize.y);
    }
};

} // namespace pawvane
