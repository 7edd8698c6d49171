/*
 * Measures and lays out label text. Sizes come from a replaceable measurer shared by all labels,
 * with a rough estimate as the fallback. LaidOut wraps the text where the overflow mode asks for
 * it, shrinks it if needed and caches the result, which the printed text and printed size both
 * read. textSize and MakePixelPerfect bypass that cache and work at the asked size, before any
 * shrinking.
 */
#include "label.h"

#include "platform/engine.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cstdint>

namespace pawvane {

namespace {

bool IsWide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF60);
}

// Counts a wide glyph as one font size and any other as half. "ab\nc" at size 20 with spacing 4
// gives 20 by 44; spacing goes only between lines, and a trailing line break adds an empty line.
Vector2 Estimate(std::string_view text, float fontSize, float spacingY) {
    if (text.empty()) return {0, 0};
    float widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        // DecodeUtf8 moves i past the character, which is why the loop header has no increment.
        const uint32_t cp = DecodeUtf8(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        line += fontSize * (IsWide(cp) ? 1.0f : 0.5f);
    }
    widest = std::max(widest, line);
    return {widest,
            static_cast<float>(lines) * fontSize + static_cast<float>(lines - 1) * spacingY};
}

Label::Measurer g_measurer = &Estimate;

} // namespace

Vector2 Label::Measure(std::string_view text, float fontSize, float spacingY) {
    return g_measurer(text, fontSize, spacingY);
}

Label::Measurer Label::SetMeasurer(Measurer m) {
    // The built-in estimate is reported as null, and null selects it again, so passing the
    // returned value back restores the earlier state.
    Measurer previous = g_measurer == &Estimate ? nullptr : g_measurer;
    g_measurer = m ? m : &Estimate;
    return previous;
}

// Greedy wrapping: each piece joins the current line if the result still fits, else it starts a
// new one. Line breaks in the text are kept, while runs of spaces shrink to one and vanish at line
// ends. `out` is cleared first, so `text` must not view into it.
void Label::Wrap(std::string_view text, float fontSize, float width, std::string& out) {
    out.clear();
    std::string line, candidate;
    size_t i = 0;
    while (i <= text.size()) {
        // The next piece: a word up to a space or a line break, or one wide glyph.
        bool spaced = false;
        while (i < text.size() && text[i] == ' ') {
            spaced = true;
            ++i;
        }
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n') {
            size_t next = i;
            if (IsWide(DecodeUtf8(text, next))) {
                if (i == start) i = next; // a wide glyph is a piece of its own
                // A wide glyph met after narrow letters ends their piece and is left for the next
                // round, so a line may break between them without a space.
                break;
            }
            i = next;
        }
        const std::string_view piece = text.substr(start, i - start);
        if (!piece.empty()) {
            candidate = line;
            if (spaced && !line.empty()) candidate += ' ';
            candidate += piece;
            // An empty line takes its piece unmeasured, so a word wider than the label stands
            // alone and overflows rather than being split or leaving a blank line.
            if (line.empty() || Measure(candidate, fontSize, 0).x <= width) {
                line.swap(candidate);
            } else {
                out += line;
                out += '\n';
                line.assign(piece);
            }
        }
        if (i >= text.size() || text[i] == '\n') {
            out += line;
            line.clear();
            if (i >= text.size()) break;
            out += '\n';
            ++i;
        }
    }
}

const Label::Layout& Label::LaidOut() const {
    Layout& l = layout_;
    const float asked = scaledFontSize();
    // The cache key holds what the layout depends on, the measurer included, since replacing it
    // changes sizes though no field of the label does. A new input to the layout must be added
    // here and below.
    if (l.text == text && l.fontSize == asked && l.width == width && l.height == height &&
        l.spacingY == spacingY && l.overflow == overflow && l.measurer == g_measurer)
        return l;
    l.text = text;
    l.fontSize = asked;
    l.width = width;
    l.height = height;
    l.spacingY = spacingY;
    l.overflow = overflow;
    l.measurer = g_measurer;
    auto layOut = [&](float size) {
        if (Wraps()) {
            Wrap(text, size, width, l.printed);
        } else {
            l.printed = text;
        }
        const Vector2 m = Measure(l.printed, size, spacingY);
        return m.x <= width && m.y <= height;
    };
    float size = asked;
    if (!layOut(size) && overflow == Overflow::ShrinkContent) {
        // The unwrapped text scaled to fit is the smallest size needed (wrapping only helps);
        // the largest size that fits once wrapped lies between it and the asked size.
        const Vector2 m = Measure(text, asked, spacingY);
        float lo = asked;
        // At size 40, text 300 wide in a label 200 wide lowers the bound to about 26.7; the height
        // may lower it further.
        if (m.x > width && m.x > 0) lo = std::min(lo, asked * width / m.x);
        if (m.y > height && m.y > 0) lo = std::min(lo, asked * height / m.y);
        float hi = asked;
        // Each pass halves the range, keeping lo as the size taken to fit. Eight passes cut a
        // range of 10 to under 0.05, which bounds the measuring work.
        for (int step = 0; step < 8 && hi - lo > 0.05f; ++step) {
            const float mid = (lo + hi) / 2;
            (layOut(mid) ? lo : hi) = mid;
        }
        size = std::max(lo, 0.0f);
        // The last size tried may have been one that did not fit, and each try overwrites the
        // printed text, so the chosen size is laid out once more.
        layOut(size);
    }
    l.printedSize = size;
    return l;
}

Vector2 Label::textSize() const {
    const float asked = scaledFontSize();
    if (!Wraps()) return Measure(text, asked, spacingY);
    std::string wrapped;
    Wrap(text, asked, width, wrapped);
    return Measure(wrapped, asked, spacingY);
}

float Label::scaledFontSize() const {
    return fontSize * engine().settings().textScale();
}

float Label::printedFontSize() const {
    return LaidOut().printedSize;
}

const std::string& Label::printedText() const {
    return LaidOut().printed;
}

void Label::MakePixelPerfect() {
    // Measured before either field changes, because wrapping depends on the current width.
    const Vector2 size = textSize();
    if (overflow == Overflow::ResizeFreely) {
        width = size.x;
        height = size.y;
    } else if (overflow == Overflow::ResizeHeight) {
        height = size.y;
    }
}

} // namespace pawvane
