/*
 * Pins down the CSV dialect that ParseCsv reads and CsvQuote writes. A table of cases compares the
 * parsed rows and whether an error was reported; a second test checks the exact quoting and then
 * feeds quoted cells back through the parser to get the same cell.
 */
#include "platform/csv.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// One input with its expected rows. The name becomes part of the test's name, so it may hold just
// letters, digits and underscores.
struct CsvCase {
    const char* name;
    std::string_view text;
    Rows rows;
    bool wellFormed = true;
};

class CsvParseTest : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvParseTest, SplitsRowsAndCells) {
    const CsvCase& c = GetParam();
    CsvTable table = ParseCsv(c.text);
    // The rows are compared for malformed text too: an unterminated quote still has to give the
    // cells read so far, along with an error.
    EXPECT_EQ(table.rows, c.rows);
    EXPECT_EQ(table.error.empty(), c.wellFormed) << table.error;
}

// Some cases differ by little: a blank line gives no row, but a quoted empty cell gives a row of
// one empty cell. A quote inside a plain cell is ordinary text, while text after a closing quote
// is joined to the cell and reported as an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParseTest,
    ::testing::Values(
        CsvCase{"plain", "a,b,c\nd,e,f\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
        CsvCase{"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"no_final_break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"quoted_comma", "k,\"Hello, cat\"\n", {{"k", "Hello, cat"}}},
        CsvCase{"doubled_quote", "k,\"say \"\"meow\"\"\"\n", {{"k", "say \"meow\""}}},
        CsvCase{"line_break_in_cell", "k,\"one\ntwo\"\nx,y\n", {{"k", "one\ntwo"}, {"x", "y"}}},
        CsvCase{"crlf_in_cell_is_one_break", "k,\"one\r\ntwo\"\r\n", {{"k", "one\ntwo"}}},
        CsvCase{"empty_cells", "a,,c\n,,\n", {{"a", "", "c"}, {"", "", ""}}},
        CsvCase{"short_row_stays_short", "a,b,c\nd\n", {{"a", "b", "c"}, {"d"}}},
        CsvCase{"blank_lines_skipped", "a\n\n\r\nb\n", {{"a"}, {"b"}}},
        CsvCase{"empty_quoted_cell", "\"\"\n", {{""}}},
        CsvCase{"bom_skipped", "\xEF\xBB\xBFKEY,x\n", {{"KEY", "x"}}},
        CsvCase{"utf8_kept", "k,고양이,кошка\n", {{"k", "고양이", "кошка"}}},
        CsvCase{"quote_inside_plain_cell", "k,5\" tall\n", {{"k", "5\" tall"}}},
        CsvCase{"unterminated_quote", "k,\"open\nnext", {{"k", "open\nnext"}}, false},
        CsvCase{"text_after_quote", "k,\"a\"b,c\n", {{"k", "ab", "c"}}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CsvQuoteTest, QuotesOnlyWhatNeedsItAndRoundTrips) {
    EXPECT_EQ(CsvQuote("plain"), "plain");
    EXPECT_EQ(CsvQuote("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvQuote("say \"hi\""), "\"say \"\"hi\"\"\"");
    for (std::string_view cell : {"a,b", "q\"q", "line\nbreak", " padded ", "", "x"}) {
        // The leading k keeps the line from being blank when the cell is empty; a blank line would
        // be skipped and leave no row to compare.
        CsvTable t = ParseCsv("k," + CsvQuote(cell) + "\n");
        ASSERT_EQ(t.rows.size(), 1u);
        ASSERT_EQ(t.rows[0].size(), 2u);
        EXPECT_EQ(t.rows[0][1], cell);
    }
}

} // namespace
} // namespace pawvane
