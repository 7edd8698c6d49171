/*
 * Derives a widget's geometry, colour, clipping and hit test from its size, pivot and place in the
 * tree. Nothing is cached: each call walks the parents again, so changes show at once.
 */
#include "widget.h"

#include "panel.h"
#include "ui_input_system.h"

namespace pawvane {

void Widget::OnDisable() {
    UIInputSystem::Forget(gameObject());
}

UIRect* Widget::parentRect() const {
    // RectAbove starts at the parent object, so a panel on this object must be looked up first or
    // its alpha would be skipped.
    if (Panel* own = gameObject().GetComponent<Panel>()) return own;
    return RectAbove(gameObject());
}

std::array<Vector3, 4> Widget::localCorners() const {
    const Vector2 p = PivotOffset(pivot);
    // TopLeft has offset (0, 1), so a 100 x 40 widget spans x 0 to 100 and y -40 to 0.
    const float x0 = -p.x * width, y0 = -p.y * height;
    const float x1 = x0 + width, y1 = y0 + height;
    return {Vector3{x0, y0, 0}, Vector3{x0, y1, 0}, Vector3{x1, y1, 0}, Vector3{x1, y0, 0}};
}

std::array<Vector3, 4> Widget::worldCorners() const {
    const Matrix34 m = transform().localToWorld();
    auto c = localCorners();
    for (Vector3& v : c)
        v = m.TransformPoint(v);
    return c;
}

Rect Widget::worldRect() const {
    const auto c = worldCorners();
    // Starts from a real corner; a default Rect would pull the origin into the box.
    Rect r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vector3& v : c)
        r.Encapsulate({v.x, v.y});
    return r;
}

Color Widget::finalColor() const {
    Color c = color;
    // Replaces rather than multiplies, since finalAlpha() already includes color.a.
    c.a = finalAlpha();
    return c;
}

Panel* Widget::drawPanel() const {
    return FindInParents<Panel>(gameObject());
}

std::optional<Rect> Widget::clipRect() const {
    std::optional<Rect> clip;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Panel* p = t->gameObject().GetComponent<Panel>();
        if (!p || !p->clips()) continue;
        const Rect r = p->worldClipRect();
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

bool Widget::isVisible() const {
    if (!isActiveAndEnabled() || finalAlpha() <= 0.001f) return false;
    const auto clip = clipRect();
    return !clip || clip->Overlaps(worldRect());
}

bool Widget::Contains(Vector2 point) const {
    if (const auto clip = clipRect(); clip && !clip->Contains(point)) return false;
    // Inside the (possibly rotated) quad: same side of all four edges.
    const auto c = worldCorners();
    bool anyPositive = false, anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 a = c[i], b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        anyPositive |= cross > 0;
        anyNegative |= cross < 0;
    }
    // Mixed signs mean outside. Either sign alone passes because mirroring reverses the winding,
    // and a zero lets edge points count as inside.
    return !(anyPositive && anyNegative);
}

} // namespace pawvane
