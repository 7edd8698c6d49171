#include "glyph_outline.h"

#include <algorithm>
#include <cmath>

namespace pawvane::render {

namespace {

// The thickest outline a CJK glyph gets, as a share of its pixel size: a 17-pixel button caption
// gets a faint one-pixel outline, a 48-pixel title a full one-pixel outline.
constexpr float kCjkOutlinePerPixel = 1.0f / 40;

} // namespace

GlyphOutline OutlineFor(FontFace face, int pixelSize, float width) {
    if (width <= 0) return {};
    if (face != FontFace::Cjk) return {std::max(1, static_cast<int>(std::lround(width))), 1};
    const float wanted = std::min(width, static_cast<float>(pixelSize) * kCjkOutlinePerPixel);
    if (wanted >= 1) return {static_cast<int>(wanted), 1};
    return {1, wanted};
}

} // namespace pawvane::render
