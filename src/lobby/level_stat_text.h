// The texts the profile popups (the user info card and the level-up popup) show for the numbers
// of a user-level row: a cookie's score, a percentage.
//
// Table numbers are written with "." as the decimal point in every language, as the tables
// hold them; grouped numbers follow the current language (Localization::FormatNumber).
#pragma once

#include <string>

namespace pawvane {

class Localization;

namespace level_stat_text {

// A number in its plain form, as "{0}" writes a double: the shortest text that reads back as the
// same number, without trailing zeros ("10", "0.5", "12.25").
std::string Plain(double value);
// "{0}%": the plain number and a percent sign.
std::string Percent(double value);
// The cookie score of the user info card: grouped and rounded ("#,###") above 999, plain below.
std::string CookieScore(double value, const Localization& loc);
// "{0:n0}": rounded half away from zero and grouped.
std::string Grouped(double value, const Localization& loc);

} // namespace level_stat_text
} // namespace pawvane
