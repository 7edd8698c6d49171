// The level layout format: one line per row of a chunk, from the first row; three integers per
// line separated by spaces — the right, centre and left lane, each 0 (empty) or a BlockTypes value
// 1..15. Lines are separated by "\n"; lines that are empty or hold only white space are skipped,
// so row numbers count the other lines. White space around a number (spaces, tabs, a carriage
// return before the line feed) is accepted; fields after the third are ignored.
//
// A line the format does not describe — fewer than three fields, a field that is not a decimal
// integer, a value outside 0..15 (negative or huge) — gives an empty row, and the rows after it
// keep their numbers. Reading never allocates and never reads outside the text, so a layout is
// parsed at each chunk recycle without a cost to the frame.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace pawvane {

struct LayoutRow {
    // File order: [0] right lane, [1] centre lane, [2] left lane. All 0 for an invalid line.
    std::array<int, 3> lanes{};
    bool valid = false;

    int right() const { return lanes[0]; }
    int center() const { return lanes[1]; }
    int left() const { return lanes[2]; }
};

// Reads one line (without its "\n"). A blank line reads as invalid too; callers skip those first.
LayoutRow ParseLayoutLine(std::string_view line);
// Whether a line holds nothing but white space (and is skipped, not counted as a row).
bool IsBlankLayoutLine(std::string_view line);

// Calls row(index, LayoutRow) for rows 0, 1, ... of the text, at most maxRows of them.
template <class F> size_t ForEachLayoutRow(std::string_view text, size_t maxRows, F&& row) {
    size_t index = 0;
    size_t start = 0;
    while (start <= text.size() && index < maxRows) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!IsBlankLayoutLine(line)) row(index++, ParseLayoutLine(line));
        start = end + 1;
    }
    return index;
}

} // namespace pawvane
