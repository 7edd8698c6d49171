// A panel: a group of widgets with its own alpha and draw depth, and an optional clip region
// (scroll views and folding lists clip their content to it).
//
// The clip region is given in the panel's own space: a centre and a size, moved by clipOffset.
// A scroll view moves the panel's transform one way and the clip offset the other, so the
// region stays put on screen while the content slides under it.
#pragma once

#include "ui_rect.h"
#include "ui_types.h"

namespace pawvane {

enum class Clipping { None, SoftClip };

class Panel : public UIRect {
public:
    // Panels draw in depth order; widgets sort by their panel's depth first.
    int depth = 0;
    Clipping clipping = Clipping::None;
    Vector2 clipCenter{0, 0};
    Vector2 clipSize{720, 1280};
    Vector2 clipOffset{0, 0};
    // Width of the fade at the clip edges, virtual pixels (for the renderer).
    Vector2 clipSoftness{0, 0};

    float alpha() const override { return alpha_; }
    void SetAlpha(float value) override { alpha_ = value; }

    bool clips() const { return clipping != Clipping::None; }
    void SetClipRegion(Vector2 center, Vector2 size) {
        clipCenter = center;
        clipSize = size;
    }
    // The visible region in the panel's space, clip offset applied.
    Rect localClipRect() const { return Rect::FromCenter(clipCenter + clipOffset, clipSize); }
    // The same in virtual pixels.
    Rect worldClipRect() const;

private:
    float alpha_ = 1;
};

} // namespace pawvane
