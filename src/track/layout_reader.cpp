/*
 * Reads one line of a layout file into three lane values, all or nothing: a bad field returns a
 * fresh row, not a half-filled one. Text after the third field is not looked at.
 */
#include "layout_reader.h"

#include "block_types.h"

#include <charconv>

namespace pawvane {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

bool IsBlankLayoutLine(std::string_view line) {
    for (char c : line)
        if (!IsSpace(c)) return false;
    return true;
}

LayoutRow ParseLayoutLine(std::string_view line) {
    LayoutRow row;
    size_t pos = 0;
    for (size_t field = 0; field < row.lanes.size(); ++field) {
        while (pos < line.size() && IsSpace(line[pos]))
            ++pos;
        size_t end = pos;
        while (end < line.size() && !IsSpace(line[end]))
            ++end;
        if (end == pos) return {}; // fewer than three fields
        int value = 0;
        const char* first = line.data() + pos;
        const char* last = line.data() + end;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // The number must fill its whole field: "3x" stops at the x and fails, as do "-1" and
        // "16", while "15" passes.
        if (ec != std::errc() || ptr != last || value < 0 || value > kBlockTypeCount) return {};
        row.lanes[field] = value;
        pos = end;
    }
    row.valid = true;
    return row;
}

} // namespace pawvane
