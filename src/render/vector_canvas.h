// Anti-aliased vector drawing into one cell of an Image, for the sprite generator: shapes are
// signed distance functions (negative inside, in pixels), filled with a vertical gradient, with
// coverage taken from the distance so every edge is smooth at any size.
//
// Cell coordinates: origin at the cell's top-left, x right, y down, in pixels.
#pragma once

#include "image.h"

#include <functional>
#include <vector>

namespace pawvane::render {

using Sdf = std::function<float(Vector2)>;

namespace sdf {
Sdf Circle(Vector2 centre, float radius);
Sdf RoundRect(Vector2 centre, Vector2 halfSize, float cornerRadius);
// A closed polygon, any winding, convex or not.
Sdf Polygon(std::vector<Vector2> points);
Sdf Capsule(Vector2 a, Vector2 b, float radius);
// A star with `points` tips between the two radii, first tip straight up.
Sdf Star(Vector2 centre, float outer, float inner, int points);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf cut);
// The band of `width` along the shape's edge.
Sdf Outline(Sdf shape, float width);
} // namespace sdf

class VectorCanvas {
public:
    VectorCanvas(Image& image, int x, int y, int width, int height)
        : image_(image), x0_(x), y0_(y), w_(width), h_(height) {}

    // Paints the shape over what is there, `top` colour at the cell's top to `bottom` at its
    // bottom.
    void Fill(const Sdf& shape, Color top, Color bottom);
    void Fill(const Sdf& shape, Color c) { Fill(shape, c, c); }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    Image& image_;
    int x0_, y0_, w_, h_;
};

} // namespace pawvane::render
