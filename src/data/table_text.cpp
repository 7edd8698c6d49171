/*
 * Splits comma-separated text into rows and trimmed cells, and converts cells to numbers on
 * request. SplitTable cuts the lines and hands each non-blank one to the TableRow constructor,
 * which cuts the cells; Int and Double then parse what Text returns. The cells are views into the
 * caller's text, not copies, so that text must outlive the rows.
 */
#include "table_text.h"

#include <charconv>
#include <cmath>

namespace pawvane {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string_view TrimCell(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int32_t> ParseIntText(std::string_view text) {
    text = TrimCell(text);
    // from_chars takes a '-' but not a '+'; the tables may carry either.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A digit has to follow the plus, or "+-5" would pass as -5.
        if (text.empty() || !IsDigit(text.front())) return std::nullopt;
    }
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '-')) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both tests are needed: "12a" yields 12 but stops before the end, while "2147483648" is read
    // to the end and reports out of range.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> ParseDoubleText(std::string_view text) {
    text = TrimCell(text);
    // The sign is taken off here and put back on return, so the check below sees the number's own
    // first character.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A digit or a point must open the number: this refuses "inf", "nan" and a second sign.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

TableRow::TableRow(std::string_view line) {
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            // What follows the last comma is a cell even when it is empty, so "a,b," gives three
            // cells.
            cells_.push_back(TrimCell(line.substr(start)));
            break;
        }
        cells_.push_back(TrimCell(line.substr(start, comma - start)));
        start = comma + 1;
    }
}

std::string_view TableRow::Text(size_t column) const {
    return column < cells_.size() ? cells_[column] : std::string_view{};
}

int TableRow::Int(size_t column) const {
    return ParseIntText(Text(column)).value_or(0);
}

double TableRow::Double(size_t column) const {
    return ParseDoubleText(Text(column)).value_or(0.0);
}

std::vector<TableRow> SplitTable(std::string_view text) {
    std::vector<TableRow> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!TrimCell(line).empty()) rows.emplace_back(line);
        // For the last line end equals text.size(), so start moves one past it and the loop stops.
        start = end + 1;
    }
    return rows;
}

} // namespace pawvane
