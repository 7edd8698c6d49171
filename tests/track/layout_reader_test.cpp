// The layout reader: the format as written, and every kind of damage a file can carry, which
// must leave the rows it touches empty and never read outside the text.
#include "track/layout_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Checks the layout text parser at two levels: ParseLayoutLine on single lines through a table of
// cases, and ForEachLayoutRow on whole texts through ReadAll, which gathers the reported rows into
// a Read. The tests hold to one rule: a damaged line yields an invalid row of three zeros that
// still takes its place, while a blank line yields no row.
struct Read {
    std::vector<LayoutRow> rows;
};

Read ReadAll(std::string_view text, size_t maxRows = 100) {
    Read r;
    // Checks that indices start at 0 and have no gaps, so a damaged line must be reported too, not
    // skipped.
    ForEachLayoutRow(text, maxRows, [&](size_t i, const LayoutRow& row) {
        EXPECT_EQ(i, r.rows.size());
        r.rows.push_back(row);
    });
    return r;
}

struct LineCase {
    const char* line;
    bool valid;
    std::array<int, 3> lanes; // right, centre, left
};

class LayoutLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LayoutLineTest, ReadsOrRejectsTheWholeLine) {
    const LineCase& c = GetParam();
    const LayoutRow row = ParseLayoutLine(c.line);
    EXPECT_EQ(row.valid, c.valid) << '"' << c.line << '"';
    // Compared for rejected lines as well: a field read before the damage, like the 1 in "1 2x 3",
    // must not leak into the result.
    EXPECT_EQ(row.lanes, c.lanes) << '"' << c.line << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LayoutLineTest,
    ::testing::Values(LineCase{"0 6 4", true, {0, 6, 4}}, LineCase{"4 0 0", true, {4, 0, 0}},
                      LineCase{"15 15 15", true, {15, 15, 15}},
                      LineCase{"  1    2   3  ", true, {1, 2, 3}},
                      LineCase{"1\t2\t3", true, {1, 2, 3}}, LineCase{"1 2 3\r", true, {1, 2, 3}},
                      LineCase{"1 2 3 9 9 junk", true, {1, 2, 3}},
                      LineCase{"1 2", false, {0, 0, 0}}, LineCase{"7", false, {0, 0, 0}},
                      LineCase{"1 -2 3", false, {0, 0, 0}}, LineCase{"1 16 3", false, {0, 0, 0}},
                      LineCase{"1 99999999999999999999 3", false, {0, 0, 0}},
                      LineCase{"1 2x 3", false, {0, 0, 0}}, LineCase{"+1 2 3", false, {0, 0, 0}},
                      LineCase{"1,2,3", false, {0, 0, 0}},
                      LineCase{"\x01\xff\x80 2 3", false, {0, 0, 0}}));

TEST(LayoutReaderTest, RowsCountNonEmptyLinesOnlyAndADamagedLineKeepsTheOthersInPlace) {
    // Five lines give three rows: the empty and the blank one take no index, "1 x 1" becomes row 1
    // and "4 0 0" row 2.
    const Read r = ReadAll("0 6 4\n\n   \r\n1 x 1\n4 0 0");
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].lanes, (std::array<int, 3>{0, 6, 4}));
    EXPECT_FALSE(r.rows[1].valid);
    EXPECT_EQ(r.rows[2].lanes, (std::array<int, 3>{4, 0, 0})) << "no trailing newline needed";
}

TEST(LayoutReaderTest, CrlfFilesReadLikeLfFiles) {
    const Read lf = ReadAll("1 2 3\n4 5 6\n");
    const Read crlf = ReadAll("1 2 3\r\n4 5 6\r\n");
    ASSERT_EQ(lf.rows.size(), crlf.rows.size());
    for (size_t i = 0; i < lf.rows.size(); ++i)
        EXPECT_EQ(lf.rows[i].lanes, crlf.rows[i].lanes);
}

TEST(LayoutReaderTest, StopsAtTheChunksRowCount) {
    EXPECT_EQ(ReadAll("1 1 1\n2 2 2\n3 3 3\n4 4 4\n", 2).rows.size(), 2u);
    EXPECT_EQ(ReadAll("", 9).rows.size(), 0u);
    EXPECT_EQ(ReadAll("\n\n\n", 9).rows.size(), 0u);
}

TEST(LayoutReaderTest, BinaryJunkWithNulBytesLeavesOnlyEmptyRows) {
    // The length of 14 is needed because the text starts with a NUL byte; without it the string
    // would end there and be empty.
    const std::string junk("\0\x7f\x01 \xfe\n\0\0\0\n9\x00 9", 14);
    for (const LayoutRow& row : ReadAll(junk).rows) {
        EXPECT_FALSE(row.valid);
        EXPECT_EQ(row.lanes, (std::array<int, 3>{0, 0, 0}));
    }
}

} // namespace
} // namespace pawvane
