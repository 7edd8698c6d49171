/*
 * Converts the panel's clip rectangle to world space through two opposite corners.
 */
#include "panel.h"

#include "platform/game_object.h"

namespace pawvane {

Rect Panel::worldClipRect() const {
    const Rect l = localClipRect();
    const Matrix34 m = transform().localToWorld();
    const Vector3 a = m.TransformPoint({l.xMin, l.yMin, 0});
    const Vector3 b = m.TransformPoint({l.xMax, l.yMax, 0});
    // A negative scale swaps the corners; min and max put them back in order.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace pawvane
