// Outside text on its way into a log line. A request's path or method is the client's to
// choose: written raw, a newline forges a whole log line and an escape sequence rewrites the
// operator's terminal. Every byte outside printable ASCII is written as \xHH, and the backslash
// itself as \\, so the line stays one line and can be read back exactly.
#pragma once

#include <string>
#include <string_view>

namespace pawvane::server {

std::string LogText(std::string_view text);

} // namespace pawvane::server
