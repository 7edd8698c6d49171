/*
 * Copies the SQL in one pass, changing "$1" to "?1" and leaving quoted text alone.
 */
#include "sql_placeholders.h"

#include <cctype>

namespace pawvane::server {

std::string ToNumberedQuestionMarks(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        char c = sql[i];
        if (quote) {
            // A doubled quote closes and reopens at once, so 'it''s $1' stays untouched.
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '$' && i + 1 < sql.size() &&
                   std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            c = '?';
        }
        out.push_back(c);
    }
    return out;
}

} // namespace pawvane::server
