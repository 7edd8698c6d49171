/*
 * Turns doubles into display text, using std::to_chars for the plain form, which ignores the
 * locale, and the current language's formatter for the grouped one.
 */
#include "level_stat_text.h"

#include "platform/localization.h"

#include <charconv>
#include <cmath>

namespace pawvane::level_stat_text {

std::string Plain(double value) {
    char digits[32];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    return ec == std::errc{} ? std::string(digits, end) : std::string("0");
}

std::string Percent(double value) {
    return Plain(value) + '%';
}

std::string Grouped(double value, const Localization& loc) {
    return loc.FormatNumber(static_cast<int64_t>(std::llround(value)));
}

std::string CookieScore(double value, const Localization& loc) {
    // 999 stays plain, while 999.5 is already above it and rounds to a grouped 1000.
    return value > 999 ? Grouped(value, loc) : Plain(value);
}

} // namespace pawvane::level_stat_text
