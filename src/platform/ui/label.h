// A line or block of text.
//
// The renderer draws `text` at fontSize (virtual pixels) times the player's text size (a setting:
// 100, 125 or 150 %) in the widget's rectangle, aligned by `alignment`, tinted by finalColor(),
// with an outline or shadow of outlineColor and outlineWidth when `effect` asks for one. `overflow`
// says what happens when the text does not fit: shrink it (printedFontSize gets smaller), clip it,
// or grow the widget. Unless it grows freely, a label wraps its text to its width: lines break at
// spaces, and anywhere between wide (CJK, Hangul) glyphs; a word longer than the width stays whole.
// A shrinking label wraps again at each smaller size, so a long sentence fills a few lines rather
// than one tiny one. printedText() is `text` with those breaks, cached until the text, size or font
// size changes.
//
// Text is measured by a replaceable function: the default estimates glyph widths (half the font
// size for Latin and Cyrillic, a full em for CJK and Hangul); the renderer installs its font's
// real metrics, so layout and drawing agree.
#pragma once

#include "widget.h"

#include <string>
#include <string_view>

namespace pawvane {

enum class TextAlignment { Left, Center, Right };
enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class LabelEffect { None, Shadow, Outline };

class Label : public Widget {
public:
    // Size in virtual pixels of `text` printed at `fontSize` with line spacing `spacingY`.
    using Measurer = Vector2 (*)(std::string_view text, float fontSize, float spacingY);

    std::string text;
    std::string font; // font name; empty is the default font
    float fontSize = 24;
    TextAlignment alignment = TextAlignment::Center;
    Overflow overflow = Overflow::ShrinkContent;
    LabelEffect effect = LabelEffect::None;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 1; // virtual pixels
    float spacingY = 0;     // extra pixels between lines
    int maxLineCount = 0;   // 0: any number of lines

    WidgetKind kind() const override { return WidgetKind::Label; }

    void SetOutline(Color c, float pixels) {
        effect = LabelEffect::Outline;
        outlineColor = c;
        outlineWidth = pixels;
    }
    // fontSize times the player's text size (100, 125 or 150 %): the size a label asks for.
    float scaledFontSize() const;
    // Size of the text at scaledFontSize, wrapped to the width where the label wraps.
    Vector2 textSize() const;
    // The font size the text is drawn at: scaledFontSize, or smaller for ShrinkContent when the
    // text would not fit the widget.
    float printedFontSize() const;
    // The text as drawn: wrapped to the width at printedFontSize.
    const std::string& printedText() const;
    // ResizeFreely and ResizeHeight: the widget takes the size of its text.
    void MakePixelPerfect() override;

    static Vector2 Measure(std::string_view text, float fontSize, float spacingY);
    // Returns the previous measurer; nullptr restores the estimate.
    static Measurer SetMeasurer(Measurer m);
    // `text` with line breaks put in so that no line is wider than `width` at `fontSize`.
    static void Wrap(std::string_view text, float fontSize, float width, std::string& out);

private:
    struct Layout {
        std::string text; // what it was made for
        float fontSize = -1, width = -1, height = -1, spacingY = 0;
        Overflow overflow = Overflow::ShrinkContent;
        Measurer measurer = nullptr;
        std::string printed;
        float printedSize = 0;
    };
    const Layout& LaidOut() const;
    bool Wraps() const { return overflow != Overflow::ResizeFreely && width > 0; }
    mutable Layout layout_;
};

} // namespace pawvane
