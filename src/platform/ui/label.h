// A line or block of text.
//
// The renderer draws `text` at fontSize (virtual pixels) in the widget's rectangle, aligned by
// `alignment`, tinted by finalColor(), with an outline or shadow of outlineColor and outlineWidth
// when `effect` asks for one. `overflow` says what happens when the text does not fit: shrink it
// (printedFontSize gets smaller), clip it, or grow the widget.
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
    // Size of the text at fontSize.
    Vector2 textSize() const;
    // The font size the text is drawn at: fontSize, or smaller for ShrinkContent when the text
    // would not fit the widget.
    float printedFontSize() const;
    // ResizeFreely and ResizeHeight: the widget takes the size of its text.
    void MakePixelPerfect() override;

    static Vector2 Measure(std::string_view text, float fontSize, float spacingY);
    // Returns the previous measurer; nullptr restores the estimate.
    static Measurer SetMeasurer(Measurer m);
};

} // namespace pawvane
