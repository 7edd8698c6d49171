/*
 * Paints the game's pictures in code and packs them into one square atlas image. Items() lists the
 * cells as name, size, border and painting function; Generate() walks that list once, finds the
 * next free place on a shelf, lets the item paint there through a VectorCanvas and records the
 * rectangle under its name. The painters build distance fields, negative inside and measured in
 * pixels with y growing downwards, and often lay them down through Glossy(). Later fills cover
 * earlier ones, so the order of calls in a painter matters, as does the order of the list, which
 * decides where cells land.
 */
#include "sprite_atlas_generator.h"

#include "cat_palette.h"
#include "logo_art.h"
#include "platform/ui/sprite_atlas.h"
#include "vector_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace pawvane::render {
namespace {

using namespace sdf;

// Factors above 1 lighten, so the channels are clamped: 0.86 * 1.18 would be 1.01 and stops at 1.
// Alpha passes through unscaled.
Color Shade(Color c, float k) {
    return {mathf::Clamp01(c.r * k), mathf::Clamp01(c.g * k), mathf::Clamp01(c.b * k), c.a};
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk{0.12f, 0.1f, 0.14f, 1};

// The house style: a dark rim, the body in a gradient, a soft highlight in the upper half.
void Glossy(VectorCanvas& c, const Sdf& shape, Color base, float rim = 3) {
    // The full shape goes down dark first; what the next fill leaves uncovered becomes the rim.
    c.Fill(shape, Shade(base, 0.55f));
    // Adding to a distance shrinks the shape, here by `rim` pixels. That holds while the field
    // measures pixels, so a scaled field has to be scaled back before it comes here, as PawIcon
    // does.
    c.Fill([&](Vector2 p) { return shape(p) + rim; }, Shade(base, 1.18f), Shade(base, 0.85f));
    const float h = static_cast<float>(c.height());
    c.Fill(
        [&](Vector2 p) {
            // The larger of two distances is the intersection of their shapes. The cut is measured
            // from the cell, not the shape: in a cell 64 high the highlight ends at row 28.8, and
            // a shape lying wholly below that gets none.
            return std::max(shape(p) + rim * 2, p.y - h * 0.45f); // the top part only
        },
        Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0.0f});
}

// One cell to paint. Items() fills the fields by position, so their order matters. `draw` runs
// later, in Generate(), and whatever it captures must still be alive then.
struct Item {
    std::string name;
    int width, height, border;
    std::function<void(VectorCanvas&)> draw;
};

// Lengths are shares of the cell's width, so the picture scales with its cell. CoinAt repeats
// these proportions for a free centre and radius; change both together to keep the coins alike.
void Coin(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Vector2 m{s / 2, s / 2};
    Glossy(c, Circle(m, s * 0.44f), {1.0f, 0.76f, 0.15f, 1});
    c.Fill(Outline(Circle(m, s * 0.3f), s * 0.05f), {0.85f, 0.55f, 0.05f, 1});
    c.Fill(Star(m, s * 0.18f, s * 0.08f, 5), {1, 0.93f, 0.55f, 1});
}

void Jewel(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const std::vector<Vector2> outline{{s * 0.28f, s * 0.18f},
                                       {s * 0.72f, s * 0.18f},
                                       {s * 0.92f, s * 0.4f},
                                       {s * 0.5f, s * 0.9f},
                                       {s * 0.08f, s * 0.4f}};
    Glossy(c, Polygon(outline), {0.2f, 0.75f, 0.95f, 1});
    c.Fill(Polygon({{s * 0.36f, s * 0.4f}, {s * 0.64f, s * 0.4f}, {s * 0.5f, s * 0.8f}}),
           Color{1, 1, 1, 0.3f});
    // Lies at 0.4, level with the outline's two widest corners, and runs from 0.12 to 0.88 to stay
    // between them at 0.08 and 0.92.
    c.Fill(Capsule({s * 0.12f, s * 0.4f}, {s * 0.88f, s * 0.4f}, s * 0.012f),
           Color{0.05f, 0.35f, 0.6f, 0.7f});
}

void Key(VectorCanvas& c, Color metal) {
    const float s = static_cast<float>(c.width());
    const Sdf head =
        Subtract(Circle({s * 0.3f, s * 0.32f}, s * 0.2f), Circle({s * 0.3f, s * 0.32f}, s * 0.08f));
    // Joined after the hole was cut, so the shaft must not reach into it: it starts 0.156 s from
    // the ring's centre, and less its radius of 0.07 that leaves 0.086, just outside the hole's
    // 0.08.
    Sdf key = Union(head, Capsule({s * 0.4f, s * 0.44f}, {s * 0.82f, s * 0.86f}, s * 0.07f));
    // The bits join the same field before anything is painted, so Glossy draws one rim around the
    // whole key, without seams between the parts.
    key = Union(key, RoundRect({s * 0.72f, s * 0.86f}, {s * 0.1f, s * 0.05f}, s * 0.02f));
    key = Union(key, RoundRect({s * 0.84f, s * 0.72f}, {s * 0.05f, s * 0.09f}, s * 0.02f));
    Glossy(c, key, metal, 2.5f);
}

void Heart(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    Sdf heart =
        Union(Circle({s * 0.34f, s * 0.38f}, s * 0.2f), Circle({s * 0.66f, s * 0.38f}, s * 0.2f));
    heart = Union(heart,
                  Polygon({{s * 0.15f, s * 0.46f}, {s * 0.85f, s * 0.46f}, {s * 0.5f, s * 0.88f}}));
    Glossy(c, heart, {0.93f, 0.22f, 0.3f, 1});
}

void ScoreStar(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    Glossy(c, Star({s / 2, s * 0.53f}, s * 0.45f, s * 0.2f, 5), {1.0f, 0.72f, 0.1f, 1});
}

void CookieIcon(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    Glossy(c, Circle({s / 2, s / 2}, s * 0.42f), {0.85f, 0.6f, 0.32f, 1});
    for (int i = 0; i < 5; ++i) {
        // A fifth of a turn is 1.257 radians, so steps of 1.3 go nearly round but look scattered:
        // the last chip stands at 5.2, which leaves 1.08 to the first.
        const float a = static_cast<float>(i) * 1.3f;
        c.Fill(
            Circle({s * (0.5f + 0.22f * std::cos(a)), s * (0.5f + 0.22f * std::sin(a))}, s * 0.05f),
            {0.33f, 0.18f, 0.08f, 1});
    }
}

// The cookies of the user levels (the level table's CookieImg), one richer than the last: a
// plain chocolate-chip round, an iced star, a jam heart, a chocolate sandwich and a fish with
// chocolate stripes. Each is drawn in a cell of kCookieSize, centred, filling 0.84 of it.
constexpr int kCookieSize = 96;
constexpr Color kDough{0.86f, 0.62f, 0.33f, 1};
constexpr Color kChocolate{0.33f, 0.18f, 0.08f, 1};

// `turn` is the angle between neighbours in radians. Six chips at 1.1 end at 5.5, short of the
// full 6.28; once (count - 1) * turn passes that, chips begin a second lap and may cover the first
// ones.
void Chips(VectorCanvas& c, Vector2 centre, float radius, int count, float turn) {
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * turn;
        c.Fill(Circle(centre + Vector2{radius * std::cos(a), radius * std::sin(a)},
                      static_cast<float>(c.width()) * 0.045f),
               kChocolate);
    }
}

void ChipCookie(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Vector2 m{s / 2, s / 2};
    Glossy(c, Circle(m, s * 0.42f), kDough);
    Chips(c, m, s * 0.24f, 6, 1.1f);
    c.Fill(Circle(m, s * 0.045f), kChocolate);
}

void StarCookie(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Vector2 m{s / 2, s * 0.53f};
    Glossy(c, Star(m, s * 0.44f, s * 0.26f, 5), kDough);
    c.Fill(Star(m, s * 0.3f, s * 0.17f, 5), {1.0f, 0.62f, 0.75f, 1}, {0.93f, 0.45f, 0.6f, 1});
    for (int i = 0; i < 5; ++i) {
        // Since y grows downwards, -Pi / 2 points straight up: i = 0 puts its dot at (0, -0.12 s)
        // from the centre.
        const float a = static_cast<float>(i) * 2 * mathf::Pi / 5 - mathf::Pi / 2;
        c.Fill(Circle(m + Vector2{s * 0.12f * std::cos(a), s * 0.12f * std::sin(a)}, s * 0.025f),
               kWhite);
    }
}

void HeartCookie(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    // Scales the heart about the cell's middle, radii included, so one outline serves both dough
    // and jam. With k = 0.5 the left lobe's centre moves from x = 0.3 to 0.5 - 0.2 * 0.5 = 0.4.
    auto heart = [&](float k) {
        const Vector2 m{s / 2, s / 2};
        auto at = [&](float x, float y) {
            return m + Vector2{(x - 0.5f) * s * k, (y - 0.5f) * s * k};
        };
        return Union(
            Union(Circle(at(0.3f, 0.36f), s * k * 0.24f), Circle(at(0.7f, 0.36f), s * k * 0.24f)),
            Polygon({at(0.08f, 0.44f), at(0.92f, 0.44f), at(0.5f, 0.94f)}));
    };
    Glossy(c, heart(0.95f), kDough);
    Glossy(c, heart(0.5f), {0.85f, 0.12f, 0.22f, 1}, 2);
}

void SandwichCookie(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Vector2 m{s / 2, s / 2};
    c.Fill(Circle(m, s * 0.42f), {0.97f, 0.94f, 0.86f, 1}); // the cream showing at the rim
    // Smaller than the disc below it by 0.04 s, which is 3.84 pixels in a cell of 96; that ring is
    // all that stays visible of the cream.
    Glossy(c, Circle(m, s * 0.38f), {0.3f, 0.2f, 0.16f, 1});
    c.Fill(Outline(Circle(m, s * 0.26f), s * 0.025f), {0.45f, 0.32f, 0.26f, 1});
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * mathf::Pi / 4;
        c.Fill(Capsule(m + Vector2{s * 0.08f * std::cos(a), s * 0.08f * std::sin(a)},
                       m + Vector2{s * 0.18f * std::cos(a), s * 0.18f * std::sin(a)}, s * 0.018f),
               {0.45f, 0.32f, 0.26f, 1});
    }
}

void FishCookie(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Sdf body = RoundRect({s * 0.4f, s / 2}, {s * 0.33f, s * 0.28f}, s * 0.27f);
    // The tail's tip at 0.62 lies inside the body, which ends at 0.73, so the union leaves no gap
    // between them.
    const Sdf tail = Polygon({{s * 0.62f, s / 2}, {s * 0.95f, s * 0.22f}, {s * 0.95f, s * 0.78f}});
    Glossy(c, Union(body, tail), {0.95f, 0.74f, 0.38f, 1});
    c.Fill(Circle({s * 0.22f, s * 0.44f}, s * 0.05f), kChocolate);
    // The gill and two stripes of chocolate across the body.
    for (float x : {0.36f, 0.5f, 0.63f})
        c.Fill(Capsule({s * x, s * 0.29f}, {s * (x - 0.04f), s * 0.71f}, s * 0.025f), kChocolate);
}

void CatPortrait(VectorCanvas& c, const CatLook& look) {
    const float s = static_cast<float>(c.width());
    const Color body = Rgb(look.body), accent = Rgb(look.accent), mark = Rgb(look.markColor);
    const Color pink{0.95f, 0.55f, 0.63f, 1};
    // Background disc in a light tint of the cat's colour.
    c.Fill(Circle({s / 2, s / 2}, s * 0.48f), Mix(body, kWhite, 0.75f), Mix(body, kWhite, 0.5f));
    // Raises the ear tips while their base stays put: a scale of 1 puts the outer tip at 0.42 -
    // 0.24 = 0.18 of the height, 0.5 at 0.3. Above 1.75 the tip would leave the cell.
    const float e = look.earScale;
    for (float side : {-1.0f, 1.0f}) {
        const float x = s * (0.5f + side * 0.22f);
        // A patched cat has the ear on the side of +1 in the mark's colour, the same side as the
        // patch on the head at 0.7 s.
        const Color earColor = look.marking == Marking::Patch && side > 0 ? mark : body;
        Glossy(c,
               Polygon({{x - s * 0.13f, s * 0.5f},
                        {x + s * 0.13f, s * 0.5f},
                        {x + side * s * 0.04f, s * (0.42f - 0.24f * e)}}),
               earColor, 2);
        c.Fill(Polygon({{x - s * 0.06f, s * 0.46f},
                        {x + s * 0.06f, s * 0.46f},
                        {x + side * s * 0.03f, s * (0.44f - 0.16f * e)}}),
               pink);
    }
    const Sdf head = RoundRect({s / 2, s * 0.6f}, {s * 0.32f, s * 0.26f}, s * 0.22f);
    // Painted after the ears so that it covers most of their bases.
    Glossy(c, head, body, 2.5f);
    // Mask and patch are cut 3 pixels inside the head, a little more than its rim of 2.5, so the
    // dark rim stays clear. The eyes and the muzzle come later and lie on top of the markings.
    if (look.marking == Marking::Mask)
        c.Fill([&](Vector2 p) { return std::max(head(p) + 3, p.y - s * 0.6f); }, mark);
    if (look.marking == Marking::Stripes)
        for (float dx : {-0.08f, 0.0f, 0.08f})
            c.Fill(Capsule({s * (0.5f + dx), s * 0.36f}, {s * (0.5f + dx), s * 0.45f}, s * 0.018f),
                   mark);
    if (look.marking == Marking::Spots) c.Fill(Circle({s * 0.34f, s * 0.5f}, s * 0.06f), mark);
    if (look.marking == Marking::Patch)
        c.Fill(
            [&](Vector2 p) {
                // The circle reaches 0.84 s while the head ends at 0.82 s; intersecting with the
                // head keeps the patch from spilling over.
                return std::max(head(p) + 3, Circle({s * 0.7f, s * 0.5f}, s * 0.14f)(p));
            },
            mark);
    // Muzzle, eyes, nose.
    const Color muzzle = look.marking == Marking::Tuxedo ? mark : accent;
    // The tuxedo's marking shows here, as none of the steps above paints one for it: the muzzle
    // takes the mark's colour instead of the accent.
    c.Fill(RoundRect({s / 2, s * 0.72f}, {s * 0.15f, s * 0.09f}, s * 0.08f), muzzle);
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 eye{s * (0.5f + side * 0.13f), s * 0.56f};
        c.Fill(Circle(eye, s * 0.065f), Rgb(look.eyes));
        c.Fill(RoundRect(eye, {s * 0.018f, s * 0.05f}, s * 0.018f), kInk);
        // The offset is not mirrored by `side`, so both eyes catch the light from the upper right.
        // It has to follow the pupil, which it partly overlaps.
        c.Fill(Circle(eye + Vector2{s * 0.02f, -s * 0.025f}, s * 0.014f), kWhite);
    }
    c.Fill(Polygon({{s * 0.46f, s * 0.67f}, {s * 0.54f, s * 0.67f}, {s * 0.5f, s * 0.71f}}), pink);
    for (float side : {-1.0f, 1.0f})
        for (float dy : {-0.02f, 0.02f})
            c.Fill(Capsule({s * (0.5f + side * 0.2f), s * (0.72f + dy)},
                           {s * (0.5f + side * 0.34f), s * (0.7f + dy * 2)}, s * 0.006f),
                   Color{0.2f, 0.2f, 0.2f, 0.7f});
}

// `grade` indexes the colours unchecked and must be 0, 1 or 2; the badge carries one star more
// than the grade.
void Rarity(VectorCanvas& c, int grade) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Color colors[3] = {
        {0.45f, 0.78f, 0.4f, 1}, {0.3f, 0.55f, 0.95f, 1}, {0.75f, 0.4f, 0.95f, 1}};
    Glossy(c, RoundRect({w / 2, h / 2}, {w * 0.48f, h * 0.44f}, h * 0.3f), colors[grade], 2);
    const int stars = grade + 1;
    for (int i = 0; i < stars; ++i) {
        // Centres the row whatever its length: three stars have offsets of -1, 0 and 1 and stand
        // at 0.22, 0.5 and 0.78 of the width, two stand at 0.36 and 0.64.
        const float x = w * (0.5f + (static_cast<float>(i) - (stars - 1) * 0.5f) * 0.28f);
        c.Fill(Star({x, h * 0.52f}, h * 0.3f, h * 0.13f, 5), {1, 0.92f, 0.4f, 1});
    }
}

// `rank` counts from 0 and must not pass 2, while the names given in Items() start at 1: rank 0 is
// Sprite_Medal1.
void Medal(VectorCanvas& c, int rank) {
    const float s = static_cast<float>(c.width());
    const Color metals[3] = {
        {1.0f, 0.78f, 0.2f, 1}, {0.78f, 0.8f, 0.85f, 1}, {0.8f, 0.5f, 0.25f, 1}};
    c.Fill(Polygon({{s * 0.28f, 0}, {s * 0.44f, 0}, {s * 0.56f, s * 0.45f}, {s * 0.4f, s * 0.45f}}),
           {0.85f, 0.2f, 0.25f, 1});
    c.Fill(Polygon({{s * 0.56f, 0}, {s * 0.72f, 0}, {s * 0.6f, s * 0.45f}, {s * 0.44f, s * 0.45f}}),
           {0.2f, 0.35f, 0.8f, 1});
    // The disc begins at 0.32 s and the ribbons run down to 0.45 s, so painting it after them
    // hides their ends.
    Glossy(c, Circle({s / 2, s * 0.64f}, s * 0.32f), metals[rank]);
    // The rank as pips: one, two or three, readable without text.
    for (int i = 0; i <= rank; ++i)
        c.Fill(Circle({s * (0.5f + (static_cast<float>(i) - rank * 0.5f) * 0.16f), s * 0.64f},
                      s * 0.055f),
               Shade(metals[rank], 0.6f));
}

void Lock(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    c.Fill(Outline(RoundRect({s / 2, s * 0.36f}, {s * 0.2f, s * 0.22f}, s * 0.2f), s * 0.09f),
           {0.7f, 0.72f, 0.78f, 1});
    // Covers the shackle's lower bend: the ring goes down to about 0.58 s and the body starts at
    // 0.42 s, which leaves just the arch in view.
    Glossy(c, RoundRect({s / 2, s * 0.66f}, {s * 0.32f, s * 0.24f}, s * 0.06f),
           {0.95f, 0.7f, 0.2f, 1});
    c.Fill(Capsule({s / 2, s * 0.6f}, {s / 2, s * 0.72f}, s * 0.04f), kInk);
}

// The run's round buttons: a glossy disc with a white symbol.
void RoundButton(VectorCanvas& c, Color base, const Sdf& symbol) {
    const float s = static_cast<float>(c.width());
    Glossy(c, Circle({s / 2, s / 2}, s * 0.46f), base, s * 0.04f);
    // Subtracting grows the symbol by 0.02 s, 1.92 pixels in a cell of 96, so a faint dark edge
    // shows around the white fill that follows. The symbol has to be a field in the cell's own
    // pixels and fit within the disc.
    c.Fill([&](Vector2 p) { return symbol(p) - s * 0.02f; }, Color{0, 0, 0, 0.25f});
    c.Fill(symbol, kWhite);
}

// A lightning bolt filling the cell's middle `k` share.
Sdf Bolt(float s, float k) {
    // Pulls unit coordinates towards the middle: with k = 0.62 the top point's y of 0.05 becomes
    // 0.5 - 0.45 * 0.62 = 0.221. The lambda refers to this call's arguments, so it must not
    // outlive the call.
    auto at = [&](float x, float y) {
        return Vector2{s * (0.5f + (x - 0.5f) * k), s * (0.5f + (y - 0.5f) * k)};
    };
    return Polygon({at(0.58f, 0.05f), at(0.22f, 0.55f), at(0.47f, 0.55f), at(0.38f, 0.95f),
                    at(0.78f, 0.42f), at(0.53f, 0.42f)});
}

// A paw print: the pad and four toes.
Sdf Paw(float s) {
    // With its toes the print spans 0.235 to 0.765 of the width, which fits a round button as it
    // stands; PawIcon enlarges the same field.
    Sdf paw = RoundRect({s * 0.5f, s * 0.62f}, {s * 0.15f, s * 0.11f}, s * 0.1f);
    const Vector2 toes[4] = {{0.3f, 0.44f}, {0.42f, 0.33f}, {0.58f, 0.33f}, {0.7f, 0.44f}};
    for (Vector2 t : toes)
        paw = Union(paw, Circle({s * t.x, s * t.y}, s * 0.065f));
    return paw;
}

// The options' icons and the options button: a note (music), a speaker (effects), a globe
// (language), a scroll (credits), a speech bubble (community) and a gear.
void MusicNote(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    Sdf note =
        Union(Circle({s * 0.3f, s * 0.74f}, s * 0.13f), Circle({s * 0.72f, s * 0.66f}, s * 0.13f));
    // The stems stand 0.1 right of the heads' centres, within their radius of 0.13, and the beam
    // from 0.36 to 0.86 covers the tops of both.
    note = Union(note, Capsule({s * 0.4f, s * 0.74f}, {s * 0.4f, s * 0.22f}, s * 0.045f));
    note = Union(note, Capsule({s * 0.82f, s * 0.66f}, {s * 0.82f, s * 0.14f}, s * 0.045f));
    note = Union(note, Polygon({{s * 0.36f, s * 0.16f},
                                {s * 0.86f, s * 0.07f},
                                {s * 0.86f, s * 0.22f},
                                {s * 0.36f, s * 0.31f}}));
    Glossy(c, note, {0.62f, 0.45f, 0.95f, 1}, 2);
}

void Speaker(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Sdf body = Union(RoundRect({s * 0.25f, s * 0.5f}, {s * 0.1f, s * 0.13f}, s * 0.03f),
                           Polygon({{s * 0.3f, s * 0.37f},
                                    {s * 0.56f, s * 0.15f},
                                    {s * 0.56f, s * 0.85f},
                                    {s * 0.3f, s * 0.63f}}));
    Glossy(c, body, {0.3f, 0.6f, 0.95f, 1}, 2);
    for (const float r : {0.2f, 0.34f}) {
        const float radius = s * r;
        c.Fill(
            [&](Vector2 p) {
                const float ring = Outline(Circle({s * 0.52f, s * 0.5f}, radius), s * 0.05f)(p);
                // Keeps the ring where p.x is beyond 0.64 s, so a circle leaves just an arc on the
                // right. The inner one reaches out to 0.52 + 0.2 = 0.72, the outer one to 0.86.
                return std::max(ring, s * 0.64f - p.x);
            },
            {0.3f, 0.6f, 0.95f, 1});
    }
}

void Globe(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Vector2 m{s / 2, s / 2};
    Glossy(c, Circle(m, s * 0.44f), {0.25f, 0.72f, 0.62f, 1}, 2);
    const Color line{1, 1, 1, 0.9f};
    // A corner radius equal to the half width gives the rectangle half-round ends, so its outline
    // passes for a pair of meridians.
    c.Fill(Outline(RoundRect(m, {s * 0.16f, s * 0.38f}, s * 0.16f), s * 0.025f), line);
    c.Fill(Capsule({s * 0.1f, s / 2}, {s * 0.9f, s / 2}, s * 0.025f), line);
    c.Fill(Capsule({s / 2, s * 0.08f}, {s / 2, s * 0.92f}, s * 0.025f), line);
}

void Scroll(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    Glossy(c, RoundRect({s / 2, s / 2}, {s * 0.28f, s * 0.33f}, s * 0.04f), {0.98f, 0.9f, 0.7f, 1},
           2);
    const Color wood{0.6f, 0.38f, 0.2f, 1};
    // The sheet ends at 0.17 and 0.83, right under the rollers, which are painted after it to hide
    // those edges.
    for (const float y : {0.16f, 0.84f})
        c.Fill(Capsule({s * 0.14f, s * y}, {s * 0.86f, s * y}, s * 0.07f), wood);
    for (const float y : {0.36f, 0.5f, 0.64f})
        c.Fill(Capsule({s * 0.32f, s * y}, {s * 0.68f, s * y}, s * 0.025f), kInk);
}

void Bubble(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    // The tail's upper points, at 0.62 and 0.66, lie above the bubble's lower edge at 0.7, so the
    // two merge into one outline with one rim.
    const Sdf bubble =
        Union(RoundRect({s / 2, s * 0.42f}, {s * 0.4f, s * 0.28f}, s * 0.14f),
              Polygon({{s * 0.28f, s * 0.62f}, {s * 0.48f, s * 0.66f}, {s * 0.2f, s * 0.9f}}));
    Glossy(c, bubble, {1.0f, 0.6f, 0.3f, 1}, 2);
    for (const float x : {0.3f, 0.5f, 0.7f})
        c.Fill(Circle({s * x, s * 0.42f}, s * 0.06f), kWhite);
}

Sdf Gear(float s) {
    const Vector2 m{s / 2, s / 2};
    Sdf gear = Circle(m, s * 0.2f);
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is a quarter of Pi, which spreads eight teeth evenly. A tooth ends at 0.27 +
        // 0.055 = 0.325 s, well inside the disc of the button it is drawn on.
        const float a = static_cast<float>(i) * 0.785398f;
        const Vector2 d{std::cos(a), std::sin(a)};
        gear = Union(gear, Capsule(m + d * (s * 0.2f), m + d * (s * 0.27f), s * 0.055f));
    }
    return Subtract(gear, Circle(m, s * 0.085f));
}

// The shop's graded goods: a heap of grade + 1 coins or jewels, front ones drawn last.
constexpr Vector2 kHeapSpots[] = {{0.5f, 0.3f},  {0.36f, 0.5f}, {0.64f, 0.5f},
                                  {0.22f, 0.7f}, {0.5f, 0.7f},  {0.78f, 0.7f}};
// Row `grade` lists the spots used, as indices into kHeapSpots. They ascend, so lower spots are
// painted later and overlap those behind. Short rows are padded with zeros, which name a real
// spot, so a reader must stop after grade + 1 entries.
constexpr int kHeapOrder[][6] = {{4},          {3, 5},          {0, 3, 5},
                                 {1, 2, 3, 5}, {1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}};

// The ratios are Coin's, divided by its radius of 0.44: the ring at 0.3 becomes 0.68 and its width
// of 0.05 becomes 0.11.
void CoinAt(VectorCanvas& c, Vector2 m, float r) {
    Glossy(c, Circle(m, r), {1.0f, 0.76f, 0.15f, 1});
    c.Fill(Outline(Circle(m, r * 0.68f), r * 0.11f), {0.85f, 0.55f, 0.05f, 1});
    c.Fill(Star(m, r * 0.4f, r * 0.18f, 5), {1, 0.93f, 0.55f, 1});
}

// Has the same signature as CoinAt because Heap takes either one as a plain function pointer.
void JewelAt(VectorCanvas& c, Vector2 m, float r) {
    Glossy(c,
           Polygon({{m.x - r * 0.5f, m.y - r * 0.7f},
                    {m.x + r * 0.5f, m.y - r * 0.7f},
                    {m.x + r, m.y - r * 0.2f},
                    {m.x, m.y + r},
                    {m.x - r, m.y - r * 0.2f}}),
           {0.2f, 0.75f, 0.95f, 1});
}

// `grade` must lie within 0 to 5, the rows of kHeapOrder; it also sets the count, from one piece
// to six.
void Heap(VectorCanvas& c, int grade, void (*one)(VectorCanvas&, Vector2, float)) {
    const float s = static_cast<float>(c.width());
    const int count = grade + 1;
    for (int i = 0; i < count; ++i) {
        const Vector2 spot = kHeapSpots[kHeapOrder[grade][i]];
        one(c, {s * spot.x, s * spot.y}, s * (count == 1 ? 0.36f : 0.2f));
    }
}

// The lobby tabs' pictures: a house (home) and a paw (cats); the keys tab shows Icon_Key.
void House(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Sdf house =
        Union(Polygon({{s * 0.5f, s * 0.1f}, {s * 0.92f, s * 0.48f}, {s * 0.08f, s * 0.48f}}),
              RoundRect({s * 0.5f, s * 0.66f}, {s * 0.3f, s * 0.24f}, s * 0.03f));
    Glossy(c, house, {0.95f, 0.45f, 0.35f, 1}, 2);
    // The door's lower edge, 0.74 + 0.16, meets the bottom of the walls at 0.9.
    c.Fill(RoundRect({s * 0.5f, s * 0.74f}, {s * 0.08f, s * 0.16f}, s * 0.03f),
           {0.45f, 0.25f, 0.15f, 1});
}

// The run's paw print, grown about the cell's middle to fill the icon.
void PawIcon(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    constexpr float kGrow = 1.5f;
    const Vector2 m{s / 2, s * 0.5f};
    const Sdf paw = Paw(s);
    // To enlarge a shape its field is sampled nearer the middle: a toe at 0.3 shows at 0.5 - 0.2 *
    // 1.5 = 0.2. Multiplying the result by kGrow turns it back into pixels; without that the rim
    // of 2 would come out 3 wide.
    Glossy(
        c, [&](Vector2 p) { return paw(m + (p - m) * (1 / kGrow)) * kGrow; },
        {0.98f, 0.62f, 0.3f, 1}, 2);
}

// The level-up burst: twelve rays around a bright core, white for the sprite's colour to tint.
void Burst(VectorCanvas& c) {
    const float s = static_cast<float>(c.width());
    const Vector2 m{s / 2, s / 2};
    c.Fill(Star(m, s * 0.49f, s * 0.2f, 12), Color{1, 1, 1, 0.75f});
    // Dividing the distance by 0.1 s stretches the soft edge: in a cell of 128 the field crosses
    // zero 23 pixels out and takes 12.8 pixels to change by one, so the core glows into the rays.
    c.Fill([&](Vector2 p) { return ((p - m).Length() - s * 0.18f) / (s * 0.1f); }, kWhite);
}

// The games service's entries: a trophy (achievements) and a podium of bars (leaderboard). They
// come last and are small, as they fill the last shelf's room beside the mission pictures.
template <class Add> void GamesSprites(Add& add) {
    add("Btn_Achievements", 64, 64, [](VectorCanvas& c) {
        const float s = static_cast<float>(c.width());
        Sdf trophy = RoundRect({s * 0.5f, s * 0.4f}, {s * 0.16f, s * 0.13f}, s * 0.07f);
        // Centred next to the cup's sides at 0.34 and 0.66, so their outer parts stand out as
        // handles.
        for (float x : {0.33f, 0.67f})
            trophy = Union(trophy, Circle({s * x, s * 0.38f}, s * 0.06f));
        trophy = Union(trophy, Capsule({s * 0.5f, s * 0.5f}, {s * 0.5f, s * 0.64f}, s * 0.035f));
        trophy = Union(trophy, RoundRect({s * 0.5f, s * 0.69f}, {s * 0.13f, s * 0.04f}, s * 0.02f));
        RoundButton(c, {0.95f, 0.65f, 0.15f, 1}, trophy);
    });
    add("Btn_Leaderboard", 64, 64, [](VectorCanvas& c) {
        const float s = static_cast<float>(c.width());
        constexpr float kBase = 0.7f;
        // A bar's centre is placed its own half height above kBase, so the three share a floor at
        // 0.7 while their tops stand at 0.32, 0.46 and 0.54.
        Sdf bars = RoundRect({s * 0.5f, s * (kBase - 0.19f)}, {s * 0.08f, s * 0.19f}, s * 0.02f);
        bars = Union(
            bars, RoundRect({s * 0.31f, s * (kBase - 0.12f)}, {s * 0.08f, s * 0.12f}, s * 0.02f));
        bars = Union(
            bars, RoundRect({s * 0.69f, s * (kBase - 0.08f)}, {s * 0.08f, s * 0.08f}, s * 0.02f));
        RoundButton(c, {0.25f, 0.55f, 0.95f, 1}, bars);
    });
}

// The mission screens' pictures: the home view's two round entries (a checklist, a calendar), a
// row's plate and claim button (both nine-sliced), the claimed tick and the red badge that marks
// rewards waiting.
template <class Add> void MissionSprites(Add& add) {
    add("Btn_Mission", 96, 96, [](VectorCanvas& c) {
        const float s = static_cast<float>(c.width());
        Sdf lines = Capsule({s * 0.4f, s * 0.46f}, {s * 0.62f, s * 0.46f}, s * 0.025f);
        for (float y : {0.57f, 0.68f})
            lines = Union(lines, Capsule({s * 0.4f, s * y}, {s * 0.62f, s * y}, s * 0.025f));
        const Sdf board = RoundRect({s * 0.5f, s * 0.56f}, {s * 0.2f, s * 0.24f}, s * 0.04f);
        // The lines are cut out of the board, so the button shows through them. The clip is joined
        // after the cut and stays whole.
        RoundButton(c, {0.55f, 0.4f, 0.9f, 1},
                    Union(Subtract(board, lines),
                          RoundRect({s * 0.5f, s * 0.31f}, {s * 0.09f, s * 0.05f}, s * 0.03f)));
    });
    add("Btn_DailyMission", 96, 96, [](VectorCanvas& c) {
        const float s = static_cast<float>(c.width());
        const Sdf page = RoundRect({s * 0.5f, s * 0.57f}, {s * 0.23f, s * 0.2f}, s * 0.04f);
        // The star is a hole in the page; the two binding rings are added afterwards and overlap
        // the page's top edge at 0.37.
        Sdf calendar = Subtract(page, Star({s * 0.5f, s * 0.6f}, s * 0.11f, s * 0.05f, 5));
        for (float x : {0.38f, 0.62f})
            calendar = Union(calendar, Capsule({s * x, s * 0.3f}, {s * x, s * 0.4f}, s * 0.035f));
        RoundButton(c, {0.2f, 0.7f, 0.65f, 1}, calendar);
    });
    add(
        "Sprite_MissionRow", 96, 64,
        [](VectorCanvas& c) {
            // Drawn in fixed pixels for a 96 by 64 cell, unlike the pictures that scale by width,
            // so a new cell size needs new numbers here. The border of 20 has to cover the corner,
            // a margin of 2 plus a radius of 16, or stretching would distort it.
            const Sdf plate = RoundRect({48, 32}, {46, 30}, 16);
            c.Fill(plate, {0.8f, 0.8f, 0.85f, 1});
            c.Fill([&](Vector2 p) { return plate(p) + 3; }, kWhite, {0.9f, 0.9f, 0.93f, 1});
        },
        20);
    add(
        "Btn_Claim", 96, 64,
        [](VectorCanvas& c) {
            const Sdf shape = RoundRect({48, 32}, {46, 30}, 18);
            Glossy(c, shape, {0.3f, 0.8f, 0.35f, 1}, 3);
        },
        24);
    add("Sprite_Check", 64, 64, [](VectorCanvas& c) {
        const float s = static_cast<float>(c.width());
        // The two strokes share the point (0.44, 0.66), where their round ends close the corner.
        RoundButton(c, {0.25f, 0.75f, 0.35f, 1},
                    Union(Capsule({s * 0.3f, s * 0.52f}, {s * 0.44f, s * 0.66f}, s * 0.06f),
                          Capsule({s * 0.44f, s * 0.66f}, {s * 0.72f, s * 0.36f}, s * 0.06f)));
    });
    add("Sprite_Badge", 64, 64, [](VectorCanvas& c) {
        // The red disc on top is 4 pixels smaller in radius, and that ring of white sets the badge
        // off from whatever lies below it.
        c.Fill(Circle({32, 32}, 31), kWhite);
        Glossy(c, Circle({32, 32}, 27), {0.92f, 0.2f, 0.25f, 1}, 2);
    });
}

// Lists the cells in packing order and paints nothing yet. Moving or resizing an entry shifts the
// cells after it and can change whether the atlas still holds them all.
std::vector<Item> Items() {
    std::vector<Item> items;
    // Takes the border last so that it can be left out as 0, though Item keeps it before `draw`.
    // The lambda holds a reference to `items`, so the helpers it is passed to may use it only
    // while this function runs.
    auto add = [&](std::string name, int w, int h, std::function<void(VectorCanvas&)> draw,
                   int border = 0) {
        items.push_back({std::move(name), w, h, border, std::move(draw)});
    };
    // A constant distance of -10 counts as deep inside everywhere, so the cell is filled to its
    // edges with no soft border.
    add("Sprite_White", 8, 8,
        [](VectorCanvas& c) { c.Fill([](Vector2) { return -10.0f; }, kWhite); });
    add("Sprite_Circle", 64, 64, [](VectorCanvas& c) { c.Fill(Circle({32, 32}, 31), kWhite); });
    // The particles' puff: a distance field spread over 24 pixels fades from a solid core to
    // nothing at the cell's edge, so the puffs blend softly into one another.
    add("Sprite_Soft", 64, 64, [](VectorCanvas& c) {
        // The field is zero 18 pixels from the centre and rises by one over 26 pixels instead of
        // one, which is what makes the edge so wide.
        c.Fill([](Vector2 p) { return ((p - Vector2{32, 32}).Length() - 18) / 26; }, kWhite);
    });
    // The run's flourishes, soft-edged like the puff: a speed streak (the combo's speed lines,
    // stretched along the track), a four-pointed sparkle (a coin taken) and a tapering arc of
    // air (a dodge's whoosh).
    add("Sprite_Streak", 64, 16, [](VectorCanvas& c) {
        c.Fill(
            [](Vector2 p) {
                // Joins two ramps of different steepness: the field crosses zero 3 pixels above
                // and below the middle but 16 to either side, and fades over 3 and 12 pixels, so
                // the ends are far softer than the flanks.
                return std::max((std::fabs(p.y - 8) - 3) / 3, (std::fabs(p.x - 32) - 16) / 12);
            },
            kWhite);
    });
    add("Sprite_Sparkle", 64, 64, [](VectorCanvas& c) {
        c.Fill(
            [](Vector2 p) {
                const Vector2 d = p - Vector2{32, 32};
                // The smaller of the two offsets is weighted heavily, which pinches the shape
                // between the axes. Along an axis it is 0 and the edge lies at 9 / 0.4 = 22.5
                // pixels; on a diagonal the edge comes after about 3.6.
                return (std::min(std::fabs(d.x), std::fabs(d.y)) * 3 + d.Length() * 0.4f - 9) / 4;
            },
            kWhite);
    });
    add("Sprite_Whoosh", 64, 64, [](VectorCanvas& c) {
        c.Fill(
            [](Vector2 p) {
                // Half the arc's thickness, growing from 1 pixel at x = 4 to 6 at x = 60; halfway,
                // at x = 32, it is 3.5.
                const float width = 1 + 5 * std::clamp((p.x - 4) / 56, 0.0f, 1.0f);
                // The circle of radius 36 is centred on the cell's bottom edge, so its upper part
                // alone is in view, with the crest at row 28.
                const float arc = (std::fabs((p - Vector2{32, 64}).Length() - 36) - width) / 3;
                return std::max(arc, (p.y - 56) / 3);
            },
            kWhite);
    });
    add(
        "Sprite_Panel", 64, 64,
        [](VectorCanvas& c) {
            c.Fill(RoundRect({32, 32}, {31, 31}, 16), kWhite);
        },
        20);
    add(
        "Sprite_Frame", 64, 64,
        [](VectorCanvas& c) {
            // White, as the panel and the button are near white, so that the vertex colour the UI
            // shader multiplies in can tint it.
            c.Fill(Outline(RoundRect({32, 32}, {29, 29}, 14), 5), kWhite);
        },
        20);
    add(
        "Sprite_Button", 96, 64,
        [](VectorCanvas& c) {
            const Sdf shape = RoundRect({48, 32}, {46, 30}, 18);
            c.Fill(shape, {0.75f, 0.75f, 0.75f, 1});
            c.Fill([&](Vector2 p) { return shape(p) + 3; }, kWhite, {0.88f, 0.88f, 0.88f, 1});
            // Ends the highlight at row 26 and keeps it 6 pixels inside the shape, clear of the
            // 3-pixel rim.
            c.Fill([&](Vector2 p) { return std::max(shape(p) + 6, p.y - 26); },
                   Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0});
        },
        24);
    add(
        "Sprite_Bar", 64, 24,
        [](VectorCanvas& c) {
            // Margin 1 plus radius 11 equals the border of 12, and two borders use up the whole
            // height of 24, so the bar has room to stretch in width alone.
            c.Fill(RoundRect({32, 12}, {31, 11}, 11), kWhite);
        },
        12);
    add("Icon_Gold", 64, 64, Coin);
    add("Icon_Jewel", 64, 64, Jewel);
    add("Icon_NormalKey", 64, 64, [](VectorCanvas& c) { Key(c, {0.55f, 0.68f, 0.85f, 1}); });
    add("Icon_BronzeKey", 64, 64, [](VectorCanvas& c) { Key(c, {0.82f, 0.5f, 0.25f, 1}); });
    add("Icon_SilverKey", 64, 64, [](VectorCanvas& c) { Key(c, {0.8f, 0.82f, 0.88f, 1}); });
    add("Icon_GoldKey", 64, 64, [](VectorCanvas& c) { Key(c, {1.0f, 0.78f, 0.18f, 1}); });
    add("Icon_HpH", 64, 64, Heart);
    add("Sprite_Score", 64, 64, ScoreStar);
    add("Icon_Cookie", 64, 64, CookieIcon);
    const std::function<void(VectorCanvas&)> cookies[] = {ChipCookie, StarCookie, HeartCookie,
                                                          SandwichCookie, FishCookie};
    // Names run from Cookie_01 to Cookie_05; the fixed zero in the prefix holds for up to nine.
    for (size_t i = 0; i < std::size(cookies); ++i)
        add("Cookie_0" + std::to_string(i + 1), kCookieSize, kCookieSize, cookies[i]);
    add("Sprite_Lock", 64, 64, Lock);
    for (int i = 0; i < kCatLookCount; ++i) {
        char name[16];
        // A two-digit index makes 12 characters and the terminator, which fits the 16. The buffer
        // may be reused in the next round, since `add` takes a std::string made from it.
        std::snprintf(name, sizeof name, "Sprite_Cat%02d", i);
        add(name, 128, 128,
            [i](VectorCanvas& c) { CatPortrait(c, kCatLooks.at(static_cast<size_t>(i))); });
    }
    // The painters capture the loop variable by value, here as in the other loops, because they
    // run in Generate() long after the loop has ended.
    for (int g = 0; g < 3; ++g)
        add("Sprite_Rarity0" + std::to_string(g), 96, 40, [g](VectorCanvas& c) { Rarity(c, g); });
    for (int r = 0; r < 3; ++r)
        add("Sprite_Medal" + std::to_string(r + 1), 64, 80, [r](VectorCanvas& c) { Medal(c, r); });
    add("Btn_Pause", 96, 96, [](VectorCanvas& c) {
        const float s = static_cast<float>(c.width());
        RoundButton(c, {0.3f, 0.55f, 0.9f, 1},
                    Union(RoundRect({s * 0.4f, s / 2}, {s * 0.06f, s * 0.17f}, s * 0.03f),
                          RoundRect({s * 0.6f, s / 2}, {s * 0.06f, s * 0.17f}, s * 0.03f)));
    });
    add("Btn_Skill", 128, 128, [](VectorCanvas& c) {
        RoundButton(c, {1.0f, 0.55f, 0.15f, 1}, Bolt(static_cast<float>(c.width()), 0.62f));
    });
    add("Btn_Struggle", 128, 128, [](VectorCanvas& c) {
        RoundButton(c, {0.35f, 0.75f, 0.35f, 1}, Paw(static_cast<float>(c.width())));
    });
    add("Icon_Skill", 64, 64, [](VectorCanvas& c) {
        Glossy(c, Bolt(static_cast<float>(c.width()), 1), {1.0f, 0.85f, 0.2f, 1}, 2);
    });
    add("Icon_SkillMax", 96, 48, [](VectorCanvas& c) {
        const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
        // The corner radius equals the half height, so the plate is a pill with fully round ends.
        Glossy(c, RoundRect({w / 2, h / 2}, {w * 0.47f, h * 0.4f}, h * 0.4f),
               {1.0f, 0.45f, 0.2f, 1}, 2);
        for (float x : {0.3f, 0.5f, 0.7f})
            c.Fill(Star({w * x, h * 0.5f}, h * 0.26f, h * 0.11f, 5), {1, 0.95f, 0.5f, 1});
    });
    add("Icon_Key", 64, 64, [](VectorCanvas& c) { Key(c, {1.0f, 0.82f, 0.3f, 1}); });
    add("Icon_Music", 64, 64, MusicNote);
    add("Icon_Effects", 64, 64, Speaker);
    add("Icon_Language", 64, 64, Globe);
    add("Icon_Credits", 64, 64, Scroll);
    add("Icon_Community", 64, 64, Bubble);
    add("Btn_Options", 96, 96, [](VectorCanvas& c) {
        RoundButton(c, {0.45f, 0.5f, 0.65f, 1}, Gear(static_cast<float>(c.width())));
    });
    add("Sprite_Burst", 128, 128, Burst);
    add("Icon_Home", 64, 64, House);
    for (int grade = 0; grade < 6; ++grade) {
        add("Goods_Gold" + std::to_string(grade), 80, 80,
            [grade](VectorCanvas& c) { Heap(c, grade, CoinAt); });
        add("Goods_Jewel" + std::to_string(grade), 80, 80,
            [grade](VectorCanvas& c) { Heap(c, grade, JewelAt); });
    }
    add("Icon_Paw", 64, 64, PawIcon);
    add("Logo_Global", 280, 150, [](VectorCanvas& c) { PaintLogo(c, LogoTitle::Latin); });
    add("Logo_Korean", 280, 150, [](VectorCanvas& c) { PaintLogo(c, LogoTitle::Hangul); });
    for (const float side : {-1.0f, 1.0f})
        add(side < 0 ? "Btn_ArrowLeft" : "Btn_ArrowRight", 96, 96, [side](VectorCanvas& c) {
            // `side` mirrors one triangle about the middle: its tip lies 0.2 s towards the side
            // and its back edge 0.12 s the other way.
            const float s = static_cast<float>(c.width()), m = s / 2;
            RoundButton(c, {0.3f, 0.55f, 0.9f, 1},
                        Polygon({{m + side * s * 0.2f, m},
                                 {m - side * s * 0.12f, m - s * 0.2f},
                                 {m - side * s * 0.12f, m + s * 0.2f}}));
        });
    MissionSprites(add);
    GamesSprites(add);
    return items;
}

} // namespace

// Throws std::logic_error when the cells do not fit. `sizes` may be null; otherwise it receives
// the size of each item as it is painted, so after a throw the sizes of the earlier items stay
// registered.
GeneratedAtlas SpriteAtlasGenerator::Generate(SpriteAtlas* sizes) {
    GeneratedAtlas atlas;
    atlas.image = Image(kAtlasSize, kAtlasSize);
    constexpr int kPad = 2; // keeps linear filtering from bleeding neighbours in
    // The shelf packer's state: the next free corner and the tallest cell on the current shelf.
    // White, 8 wide, goes to x = 2, so the circle after it starts at 2 + 8 + 2 = 12.
    int x = kPad, y = kPad, shelf = 0;
    for (const Item& item : Items()) {
        // Starts a new shelf when the cell and its padding would cross the right edge. The width
        // is not tested again afterwards, so an item has to fit within kAtlasSize less two pads.
        if (x + item.width + kPad > kAtlasSize) {
            x = kPad;
            // Moves down by the tallest cell of the finished shelf: after one of 64 that began at
            // y = 2, the next begins at 68. Items of like height side by side waste the least
            // room.
            y += shelf + kPad;
            shelf = 0;
        }
        // Checked after the possible move to a new shelf and before painting, so a cell is not
        // painted past the bottom.
        if (y + item.height + kPad > kAtlasSize)
            throw std::logic_error("the sprite atlas is full at '" + item.name + "'");
        // Painters work in coordinates that start at 0 in their own cell; the canvas is given the
        // cell's place in the shared image.
        VectorCanvas canvas(atlas.image, x, y, item.width, item.height);
        item.draw(canvas);
        // A name used twice would end up pointing at the later cell, so names in Items() must be
        // unique.
        atlas.entries[item.name] = {x, y, item.width, item.height, item.border};
        if (sizes)
            sizes->Register(item.name,
                            {static_cast<float>(item.width), static_cast<float>(item.height)});
        x += item.width + kPad;
        shelf = std::max(shelf, item.height);
    }
    return atlas;
}

} // namespace pawvane::render
