// The outline each glyph gets: Latin and Cyrillic the width the label asks for, rounded to whole
// pixels; CJK glyphs at most a share of their size, a fainter single pixel below one.
#include "render/glyph_outline.h"

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

TEST(GlyphOutline, LatinTakesTheWidthAskedAndCjkAShareOfItsSize) {
    struct Case {
        FontFace face;
        int pixelSize;
        float width;
        int pixels;
        float alpha;
    };
    const Case cases[] = {
        {FontFace::Latin, 17, 1, 1, 1},    {FontFace::Latin, 34, 2, 2, 1},
        {FontFace::Latin, 17, 0.4f, 1, 1}, {FontFace::Latin, 17, 0, 0, 1},
        {FontFace::Cjk, 17, 1, 1, 0.425f}, {FontFace::Cjk, 34, 2, 1, 0.85f},
        {FontFace::Cjk, 48, 2, 1, 1},      {FontFace::Cjk, 96, 2, 2, 1},
        {FontFace::Cjk, 96, 3, 2, 1},      {FontFace::Cjk, 17, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixelSize) + " px, width " + std::to_string(c.width));
        const GlyphOutline o = OutlineFor(c.face, c.pixelSize, c.width);
        EXPECT_EQ(o.pixels, c.pixels);
        EXPECT_NEAR(o.alpha, c.alpha, 1e-4f);
    }
}

} // namespace
} // namespace pawvane::render
