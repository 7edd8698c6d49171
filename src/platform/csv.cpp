/*
 * Reads CSV text in one pass, character by character, and quotes single cells for writing.
 * Characters gather in a cell, a comma moves the cell into the row, and a line break or the end of
 * the text moves the row into the table. Malformed input does not stop the reading; the first
 * problem is recorded with its line number.
 */
#include "csv.h"

namespace pawvane {

CsvTable ParseCsv(std::string_view text) {
    CsvTable table;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::vector<std::string> row;
    std::string cell;
    bool rowHasContent = false; // anything at all on this line, even an empty quoted cell
    size_t line = 1;
    auto note = [&](std::string message) {
        // Keeps the first problem only, so later notes cannot overwrite it.
        if (table.error.empty()) table.error = "line " + std::to_string(line) + ": " + message;
    };
    auto endCell = [&] {
        row.push_back(std::move(cell));
        // A moved-from string has an unspecified value, so it is cleared before the next cell.
        cell.clear();
    };
    auto endRow = [&] {
        // A blank line has neither content nor cells and adds no row. For "a," the row already
        // holds one cell, and endCell adds the empty last one, making two.
        if (rowHasContent || !row.empty()) {
            endCell();
            table.rows.push_back(std::move(row));
        }
        row.clear();
        cell.clear();
        rowHasContent = false;
    };

    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        // A quote opens a quoted cell only at the cell's start; in ab"c it is an ordinary
        // character.
        if (c == '"' && cell.empty()) {
            // A quoted cell: runs to the next quote that is not doubled.
            rowHasContent = true;
            size_t start = line;
            ++i;
            bool closed = false;
            while (i < n) {
                if (text[i] == '"') {
                    // A doubled quote stands for one: "a""b" yields a"b.
                    if (i + 1 < n && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (text[i] == '\n') ++line;
                // CRLF inside a quoted cell is one line break of the text.
                if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') {
                    // Skips the CR only; the next turn appends the LF and counts the line.
                    ++i;
                    continue;
                }
                cell += text[i++];
            }
            if (!closed) {
                // Goes back to the line where the quote opened, since the scan has by now run to
                // the end of the text.
                line = start;
                note("a quoted cell is not closed");
            }
            // Text between the closing quote and the next separator is kept as written.
            while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                note("text after a closing quote");
                cell += text[i++];
            }
            // The cell stays open here; the separator, or the end of the text, closes it.
            continue;
        }
        if (c == ',') {
            rowHasContent = true;
            endCell();
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            endRow();
            // CRLF is consumed as one break; otherwise its LF would be counted as another line.
            i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
            ++line;
            continue;
        }
        rowHasContent = true;
        cell += c;
        ++i;
    }
    // Stores a last line that lacks a line break; after a final break there is nothing left and no
    // row is added.
    endRow();
    return table;
}

std::string CsvQuote(std::string_view cell) {
    // Spaces at either end also force quotes, so they stay visibly part of the cell; an empty cell
    // is written bare.
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos &&
        (cell.empty() || (cell.front() != ' ' && cell.back() != ' ')))
        return std::string(cell);
    std::string out = "\"";
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace pawvane
