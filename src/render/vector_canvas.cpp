/*
 * Builds shapes as distance functions and paints them into an image cell. Each function captures
 * its arguments by value, so shapes can be nested freely and outlive the call that made them; no
 * pixel is touched until Fill evaluates the finished shape at every pixel of the cell.
 */
#include "vector_canvas.h"

#include <algorithm>
#include <cmath>

namespace pawvane::render {
namespace sdf {
namespace {

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

} // namespace

Sdf Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return (p - c).Length() - r; };
}

Sdf RoundRect(Vector2 c, Vector2 half, float r) {
    return [=](Vector2 p) {
        // With half size (10, 6) and radius 2, a point 11 right of the centre gives qx = 3, qy =
        // -4 and a distance of 3 + 0 - 2 = 1.
        const float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
        const Vector2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
        return outside.Length() + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Sdf Polygon(std::vector<Vector2> v) {
    return [v = std::move(v)](Vector2 p) {
        // Needs at least one point. Distances stay squared until the single root at the end.
        float d = Dot(p - v[0], p - v[0]);
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Vector2 e = v[j] - v[i], w = p - v[i];
            // The small floor keeps a repeated point, an edge of no length, from dividing by zero.
            const float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-9f), 0.0f, 1.0f);
            const Vector2 b = w - e * t;
            d = std::min(d, Dot(b, b));
            // Crossing test for the inside.
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}

Sdf Capsule(Vector2 a, Vector2 b, float r) {
    return [=](Vector2 p) {
        const Vector2 pa = p - a, ba = b - a;
        const float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-9f), 0.0f, 1.0f);
        return (pa - ba * h).Length() - r;
    };
}

Sdf Star(Vector2 c, float outer, float inner, int points) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = mathf::Pi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 ? inner : outer;
        // Five tips make ten points 36 degrees apart, outer and inner in turn. Minus the cosine
        // puts the first at the top, as y points down.
        v.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return Polygon(std::move(v));
}

Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf cut) {
    // Negating a distance swaps inside and outside, so the maximum keeps what is in `a` but not in
    // `cut`.
    return [a = std::move(a), cut = std::move(cut)](Vector2 p) { return std::max(a(p), -cut(p)); };
}

Sdf Outline(Sdf shape, float width) {
    return
        [shape = std::move(shape), width](Vector2 p) { return std::fabs(shape(p)) - width * 0.5f; };
}

} // namespace sdf

void VectorCanvas::Fill(const Sdf& shape, Color top, Color bottom) {
    for (int y = 0; y < h_; ++y) {
        // The last row gets exactly `bottom`; a cell one row high takes `top` and avoids dividing
        // by zero.
        const Color c = Color::Lerp(top, bottom, h_ > 1 ? static_cast<float>(y) / (h_ - 1) : 0);
        for (int x = 0; x < w_; ++x) {
            const float d = shape({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Distance is taken at the pixel's centre: -0.5 or less covers it fully, 0 half, 0.5
            // or more not at all.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0) image_.Blend(x0_ + x, y0_ + y, c, coverage);
        }
    }
}

} // namespace pawvane::render
