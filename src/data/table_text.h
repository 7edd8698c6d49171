// Reading the game's comma-separated data tables.
//
// The tables are plain text: rows split on line feed, cells on comma, no header, no quoting, cells
// read by position. A cell's surrounding white space (a carriage return from a Windows editor
// included) is ignored. Numbers are decimal with an optional sign and "." as the decimal point; a
// cell that does not parse as the number its column wants reads as 0, and a cell past the end of
// a short row reads as empty, so a hand-edited or damaged table never stops the game.
//
// Rows that are empty once trimmed (the usual trailing line feed, a blank line left by an edit)
// are skipped: every record of every table needs at least one non-empty cell to mean anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pawvane {

// Strips the spaces, tabs, carriage returns and other ASCII white space around a cell.
std::string_view TrimCell(std::string_view text);

// Whole-text parses, after trimming. Ints are 32-bit; anything else (a fraction, an exponent,
// trailing letters, out of range, "inf", "nan") gives nullopt.
std::optional<int32_t> ParseIntText(std::string_view text);
std::optional<double> ParseDoubleText(std::string_view text);

// One row of a table: its cells, by position.
class TableRow {
public:
    explicit TableRow(std::string_view line);

    size_t size() const { return cells_.size(); }
    // The trimmed cell; empty past the end of the row.
    std::string_view Text(size_t column) const;
    // Whether the cell exists and is not empty once trimmed.
    bool HasCell(size_t column) const { return !Text(column).empty(); }
    // 0 when the cell is missing or does not parse.
    int Int(size_t column) const;
    double Double(size_t column) const;
    // Int, or 0 without parsing when the cell is empty (the "read only when not empty" columns).
    int OptionalInt(size_t column) const { return HasCell(column) ? Int(column) : 0; }

private:
    std::vector<std::string_view> cells_;
};

// Splits a table into its rows; blank rows are left out. The views point into `text`.
std::vector<TableRow> SplitTable(std::string_view text);

} // namespace pawvane
