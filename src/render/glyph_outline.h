// How wide a label's outline is drawn around each glyph. A dark outline of one or two pixels
// reads well around Latin and Cyrillic letters at any size, but Hangul and Han characters pack
// many strokes into the same box, one or two pixels apart at a button's size: the same outline
// fills the gaps between strokes and the character reads as a smear. So a glyph of the CJK face
// gets at most a fixed share of its pixel size as outline; what is left under one pixel is drawn
// as a one-pixel outline made fainter in proportion, which keeps the text apart from a busy
// background without closing the strokes.
#pragma once

#include "font_set.h"

namespace pawvane::render {

struct GlyphOutline {
    int pixels = 0;  // outline width printed with the glyph; 0: none
    float alpha = 1; // the outline colour's opacity, times the label's own
};

// The outline of a glyph of `face` printed at `pixelSize`, for a label asking for `width`
// window pixels of outline (0 or less: none).
GlyphOutline OutlineFor(FontFace face, int pixelSize, float width);

} // namespace pawvane::render
