/*
 * Paints the game's logo from distance shapes: a round weathervane badge with a title below it.
 * PaintLogo picks the Latin or Hangul glyph table, and TitleShape turns its strokes and rings into
 * one combined shape. Every measure derives from the canvas height, so the logo scales with it,
 * while the canvas width only centres it. Fills are painted back to front, so the order of the
 * Fill calls decides what stays visible.
 */
#include "logo_art.h"

#include "vector_canvas.h"

#include <span>
#include <vector>

namespace pawvane::render {
namespace {

using namespace sdf;

// A glyph of the title: strokes in a unit box (x right, y down) and rings (centre, radius).
struct Stroke {
    Vector2 a, b;
};
struct Ring {
    Vector2 centre;
    float radius;
};
// Coordinates run from 0 to 1 and are multiplied by the title size when drawn. Latin letters are
// narrower than the box, at most 0.84 wide, while Hangul syllables use nearly all of it.
struct Glyph {
    std::vector<Stroke> strokes;
    std::vector<Ring> rings;
};

// Built on the first call and kept, so the returned reference stays valid for later calls. The
// letter a is defined once and listed twice.
const std::vector<Glyph>& LatinTitle() {
    static const std::vector<Glyph> title = [] {
        const Glyph p{{{{0, 1}, {0, 0}},
                       {{0, 0}, {0.75f, 0}},
                       {{0.75f, 0}, {0.75f, 0.5f}},
                       {{0.75f, 0.5f}, {0, 0.5f}}},
                      {}};
        const Glyph a{
            {{{0, 1}, {0.42f, 0}}, {{0.42f, 0}, {0.84f, 1}}, {{0.18f, 0.62f}, {0.66f, 0.62f}}}, {}};
        const Glyph w{{{{0, 0}, {0.2f, 1}},
                       {{0.2f, 1}, {0.42f, 0.35f}},
                       {{0.42f, 0.35f}, {0.64f, 1}},
                       {{0.64f, 1}, {0.84f, 0}}},
                      {}};
        const Glyph v{{{{0, 0}, {0.42f, 1}}, {{0.42f, 1}, {0.84f, 0}}}, {}};
        const Glyph n{{{{0, 1}, {0, 0}}, {{0, 0}, {0.75f, 1}}, {{0.75f, 1}, {0.75f, 0}}}, {}};
        const Glyph e{{{{0.75f, 0}, {0, 0}},
                       {{0, 0}, {0, 1}},
                       {{0, 1}, {0.75f, 1}},
                       {{0, 0.5f}, {0.6f, 0.5f}}},
                      {}};
        return std::vector<Glyph>{p, a, w, v, a, n, e};
    }();
    return title;
}

const std::vector<Glyph>& HangulTitle() {
    // Three syllables, each a square of its own jamo.
    static const std::vector<Glyph> title = {
        {{{{0.12f, 0.05f}, {0.88f, 0.05f}},
          {{0.12f, 0.45f}, {0.88f, 0.45f}},
          {{0.35f, 0.05f}, {0.35f, 0.45f}},
          {{0.65f, 0.05f}, {0.65f, 0.45f}},
          {{0.5f, 0.55f}, {0.5f, 0.78f}},
          {{0.05f, 0.85f}, {0.95f, 0.85f}}},
         {}},
        {{{{0.08f, 0.1f}, {0.08f, 0.9f}},
          {{0.48f, 0.1f}, {0.48f, 0.9f}},
          {{0.08f, 0.5f}, {0.48f, 0.5f}},
          {{0.08f, 0.9f}, {0.48f, 0.9f}},
          {{0.72f, 0.05f}, {0.72f, 0.95f}},
          {{0.92f, 0.05f}, {0.92f, 0.95f}},
          {{0.55f, 0.5f}, {0.72f, 0.5f}}},
         {}},
        {{{{0.8f, 0.05f}, {0.8f, 0.58f}},
          {{0.18f, 0.66f}, {0.18f, 0.95f}},
          {{0.18f, 0.95f}, {0.88f, 0.95f}}},
         {{{0.36f, 0.3f}, 0.22f}}},
    };
    return title;
}

// The title centred at `centre`, each glyph `size` tall and `advance` times that apart.
Sdf TitleShape(std::span<const Glyph> glyphs, Vector2 centre, float size, float advance,
               float width, float pen) {
    // The last glyph adds its own width instead of an advance. Seven Latin glyphs of size 20 take
    // 20 * (1.1 * 6 + 0.84) = 148.8 pixels. At least one glyph is needed, since size() - 1 is
    // unsigned.
    const float total = size * (advance * static_cast<float>(glyphs.size() - 1) + width);
    Vector2 origin{centre.x - total / 2, centre.y - size / 2};
    // Starts as a shape that is far from every point, so the first Union leaves just the stroke or
    // ring added to it.
    Sdf shape = [](Vector2) { return 1e9f; };
    for (const Glyph& g : glyphs) {
        // Captures origin by reference and is used before origin moves on to the next glyph at the
        // end of the loop body.
        auto at = [&](Vector2 p) { return Vector2{origin.x + p.x * size, origin.y + p.y * size}; };
        for (const Stroke& s : g.strokes)
            shape = Union(shape, Capsule(at(s.a), at(s.b), pen));
        for (const Ring& r : g.rings)
            shape = Union(shape, Outline(Circle(at(r.centre), r.radius * size), pen * 2));
        origin.x += size * advance;
    }
    return shape;
}

void Badge(VectorCanvas& c, Vector2 centre, float r) {
    const Color gold{1.0f, 0.78f, 0.22f, 1}, goldDark{0.7f, 0.45f, 0.08f, 1};
    c.Fill(Circle(centre, r), Color{0.12f, 0.2f, 0.42f, 1});
    // The smaller disc covers all but the outer tenth of the radius, which leaves the dark one
    // showing as a rim.
    c.Fill(Circle(centre, r * 0.9f), Color{0.5f, 0.78f, 0.98f, 1}, Color{0.95f, 0.8f, 0.55f, 1});
    // The weathervane: its rod, its arrow, and the cat standing on it.
    c.Fill(Capsule({centre.x, centre.y + r * 0.16f}, {centre.x, centre.y + r * 0.82f}, r * 0.04f),
           goldDark);
    c.Fill(Capsule({centre.x - r * 0.6f, centre.y + r * 0.28f},
                   {centre.x + r * 0.6f, centre.y + r * 0.28f}, r * 0.05f),
           goldDark);
    c.Fill(Polygon({{centre.x + r * 0.75f, centre.y + r * 0.28f},
                    {centre.x + r * 0.55f, centre.y + r * 0.14f},
                    {centre.x + r * 0.55f, centre.y + r * 0.42f}}),
           goldDark);
    // Canvas y runs down, so subtracting lifts the head above the centre. With r = 100 the ear
    // tips reach 74 above it and 30 to each side, about 80 from the centre and so inside the inner
    // disc of radius 90.
    const Vector2 head{centre.x, centre.y - r * 0.22f};
    Sdf cat = Circle(head, r * 0.3f);
    for (const float side : {-1.0f, 1.0f})
        cat = Union(cat, Polygon({{head.x + side * r * 0.3f, head.y - r * 0.02f},
                                  {head.x + side * r * 0.06f, head.y - r * 0.2f},
                                  {head.x + side * r * 0.3f, head.y - r * 0.52f}}));
    // Subtracting from a distance grows the shape by that much. Painted before the gold cat, the
    // larger copy remains visible as an outline r * 0.04 wide.
    c.Fill([&](Vector2 p) { return cat(p) - r * 0.04f; }, goldDark);
    c.Fill(cat, Color{1.0f, 0.88f, 0.4f, 1}, gold);
    for (const float side : {-1.0f, 1.0f})
        c.Fill(Capsule({head.x + side * r * 0.12f, head.y - r * 0.04f},
                       {head.x + side * r * 0.12f, head.y + r * 0.04f}, r * 0.04f),
               Color{0.35f, 0.22f, 0.05f, 1});
}

} // namespace

void PaintLogo(VectorCanvas& c, LogoTitle title) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // On a canvas 100 high the badge spans y = 3 to 65, and the Latin title's glyph boxes span 74
    // to 94, so the two stay apart.
    Badge(c, {w / 2, h * 0.34f}, h * 0.31f);
    const bool latin = title == LogoTitle::Latin;
    const std::vector<Glyph>& glyphs = latin ? LatinTitle() : HangulTitle();
    const float size = latin ? h * 0.2f : h * 0.22f;
    const float advance = latin ? 1.1f : 1.2f;
    // The width of the widest glyph in the chosen table's unit box, which TitleShape uses for the
    // end of the line.
    const float width = latin ? 0.84f : 1.0f;
    const Vector2 centre{w / 2, h * 0.84f};
    const Sdf rim = TitleShape(glyphs, centre, size, advance, width, size * 0.17f);
    const Sdf ink = TitleShape(glyphs, centre, size, advance, width, size * 0.1f);
    // The rim must go first: its pen is wider than the ink's by 0.07 of the size, and that margin
    // is the border left around the letters.
    c.Fill(rim, Color{0.12f, 0.2f, 0.42f, 1});
    c.Fill(ink, Color{1, 1, 1, 1}, Color{1.0f, 0.9f, 0.6f, 1});
}

} // namespace pawvane::render
