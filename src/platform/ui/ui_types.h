// Small value types of the UI toolkit: rectangles in virtual pixels and widget pivots.
//
// UI coordinates are virtual pixels of the 720 x 1280 portrait screen, origin at the screen's
// centre, x to the right and y up (see UIRoot for the mapping to window pixels).
#pragma once

#include "platform/math.h"
#include "platform/transform.h"

#include <algorithm>

namespace pawvane {

struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static Rect FromCenter(Vector2 center, Vector2 size) {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, center.x + size.x * 0.5f,
                center.y + size.y * 0.5f};
    }
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    bool empty() const { return xMax <= xMin || yMax <= yMin; }
    bool Contains(Vector2 p) const {
        return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
    }
    bool Overlaps(const Rect& o) const {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    // Grows the rectangle just enough to hold the point.
    void Encapsulate(Vector2 p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    Rect Intersect(const Rect& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                std::min(yMax, o.yMax)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where a widget's transform sits on its rectangle.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The pivot as a fraction of the size, from the bottom-left corner: Center is (0.5, 0.5).
inline Vector2 PivotOffset(Pivot p) {
    switch (p) {
    case Pivot::TopLeft:
        return {0, 1};
    case Pivot::Top:
        return {0.5f, 1};
    case Pivot::TopRight:
        return {1, 1};
    case Pivot::Left:
        return {0, 0.5f};
    case Pivot::Center:
        return {0.5f, 0.5f};
    case Pivot::Right:
        return {1, 0.5f};
    case Pivot::BottomLeft:
        return {0, 0};
    case Pivot::Bottom:
        return {0.5f, 0};
    case Pivot::BottomRight:
        return {1, 0};
    }
    return {0.5f, 0.5f};
}

// A world point in the space of the transform whose world matrix is `m`, solved along its axes
// (exact for the rotation-and-scale matrices of the UI tree).
inline Vector3 InverseTransformPoint(const Matrix34& m, Vector3 world) {
    const Vector3 d = world - m.origin;
    auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    auto along = [&](Vector3 axis) {
        const float len2 = dot(axis, axis);
        return len2 > 0 ? dot(d, axis) / len2 : 0.0f;
    };
    return {along(m.x), along(m.y), along(m.z)};
}

} // namespace pawvane
