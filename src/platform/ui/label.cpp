#include "label.h"

#include "platform/utf8.h"

#include <cstdint>

namespace pawvane {

namespace {

bool IsWide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF60);
}

Vector2 Estimate(std::string_view text, float fontSize, float spacingY) {
    if (text.empty()) return {0, 0};
    float widest = 0, line = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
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
    Measurer previous = g_measurer == &Estimate ? nullptr : g_measurer;
    g_measurer = m ? m : &Estimate;
    return previous;
}

Vector2 Label::textSize() const {
    return Measure(text, fontSize, spacingY);
}

float Label::printedFontSize() const {
    if (overflow != Overflow::ShrinkContent) return fontSize;
    const Vector2 size = textSize();
    float scale = 1;
    if (size.x > width && size.x > 0) scale = std::min(scale, width / size.x);
    if (size.y > height && size.y > 0) scale = std::min(scale, height / size.y);
    return fontSize * std::max(scale, 0.0f);
}

void Label::MakePixelPerfect() {
    const Vector2 size = textSize();
    if (overflow == Overflow::ResizeFreely) {
        width = size.x;
        height = size.y;
    } else if (overflow == Overflow::ResizeHeight) {
        height = size.y;
    }
}

} // namespace pawvane
