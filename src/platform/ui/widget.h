// The base widget: a coloured rectangle on an object of the UI tree. Used alone it is an
// invisible hit box (set takesEvents); Label, Sprite and Texture derive from it.
//
// What a renderer reads: worldCorners() (virtual pixels, rotation and scale of the tree
// applied), finalColor() (colour with the alpha of every rect above), depth, drawPanel() for the
// sort, clipRect() and isVisible(). Draw and hit order: the depth of the widget's panel, then the
// widget's depth, then tree order (see UIDrawOrder).
#pragma once

#include "ui_rect.h"
#include "ui_types.h"

#include <array>
#include <optional>

namespace pawvane {

class Panel;

enum class WidgetKind { Widget, Label, Sprite, Texture };

class Widget : public UIRect {
public:
    // Size in virtual pixels at scale 1.
    float width = 100;
    float height = 100;
    Pivot pivot = Pivot::Center;
    int depth = 0;
    // The widget's tint; its a is the widget's own alpha.
    Color color{1, 1, 1, 1};
    // Whether press, click and drag find this widget (a collider, in editor-engine terms).
    bool takesEvents = false;

    virtual WidgetKind kind() const { return WidgetKind::Widget; }

    float alpha() const override { return color.a; }
    void SetAlpha(float value) override { color.a = value; }
    UIRect* parentRect() const override;

    void SetSize(float w, float h) {
        width = w;
        height = h;
    }
    // Corners in the object's own space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    // Bounding box of the world corners, in virtual pixels.
    Rect worldRect() const;
    Vector2 worldCenter() const { return worldRect().center(); }
    Color finalColor() const;

    // The panel this widget draws in: one on its own object, else the nearest above it.
    Panel* drawPanel() const;
    // The intersection of the clip regions of every clipping panel above, or nullopt when
    // nothing clips it.
    std::optional<Rect> clipRect() const;
    // Active and enabled, some alpha left, and not clipped away entirely.
    bool isVisible() const;
    // Whether a point (virtual pixels) is on the widget and inside its clip.
    bool Contains(Vector2 point) const;

    // Gives the widget its natural size (a sprite's pixel size, a label's printed size).
    virtual void MakePixelPerfect() {}

protected:
    // Subclasses that override it call this too: pending touches forget the object.
    void OnDisable() override;
};

} // namespace pawvane
