/*
 * Writes numbers as text into a string the caller keeps, replacing its old content.
 */
#include "number_text.h"

#include "platform/engine.h"

#include <charconv>
#include <cmath>

namespace pawvane {

void FormatPlain(std::string& out, int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so 24 suffice.
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.assign(buffer, ec == std::errc() ? end : buffer);
}

void FormatGrouped(Engine& engine, std::string& out, double value) {
    out.clear();
    const double rounded = std::round(value);
    // Scores stay far below this; a broken value still prints something bounded.
    const double limit = 9.0e18;
    // The clamp comes before the cast because the limit lies just inside the int64_t maximum of
    // about 9.22e18.
    const int64_t v = static_cast<int64_t>(std::clamp(rounded, -limit, limit));
    engine.localization().AppendNumber(out, v);
}

void FormatGain(std::string& out, std::string_view number) {
    out.assign("+ ");
    out.append(number);
}

} // namespace pawvane
