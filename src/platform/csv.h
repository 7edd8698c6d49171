// Comma-separated text as RFC 4180 writes it: cells may be quoted, a quoted cell may hold
// commas, line breaks and doubled quotes (""), and rows end in CRLF or LF.
//
// The game's data tables are plain comma-split text (their readers split on ',' themselves);
// this reader is for text that people write by hand in a spreadsheet, such as the localization
// table, where a sentence naturally holds commas and quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

struct CsvTable {
    std::vector<std::vector<std::string>> rows;
    // Empty when the text was well formed. An unterminated quoted cell is read to the end of the
    // text and reported here; stray text after a closing quote is kept and reported.
    std::string error;
};

// Splits `text` into rows of cells. A UTF-8 byte order mark at the start is skipped. A line
// that is entirely empty yields no row; a row keeps as many cells as it has, so short rows
// stay short (the caller decides what a missing cell means).
CsvTable ParseCsv(std::string_view text);

// Writes one cell, quoting it only when it must be quoted.
std::string CsvQuote(std::string_view cell);

} // namespace pawvane
