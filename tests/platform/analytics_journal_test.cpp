// The analytics journal's file: one JSON line per event with an id of its own, what the server
// acknowledged taken out, the rest kept across a reopening, a torn end dropped, and the bound
// keeping the newest lines with a count of those that went.
#include "platform/analytics_journal.h"
#include "temp_dir.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pawvane::testing {
namespace {

using Json = nlohmann::json;

// Checks a journal from two sides: what its methods report, and what its file holds when read
// afresh. Events go in through LogEvent, are expected in the file after Flush or destruction,
// leave in batches through Oldest, and are removed by Acknowledge with the batch's last mark. The
// reading is strict: a line that is not whole JSON throws and fails the test. Every test works in
// a temporary folder of its own.
std::vector<Json> FileLines(const std::filesystem::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Json::parse(line));
    return lines;
}

std::vector<std::string> Names(const std::vector<Json>& lines) {
    std::vector<std::string> names;
    for (const Json& line : lines)
        names.push_back(line["name"]);
    return names;
}

TEST(AnalyticsJournalTest, EachEventIsALineTheServerTakesAndStaysUntilAcknowledged) {
    TempDir dir;
    AnalyticsJournal journal(dir.path());
    journal.LogEvent("UserLogin", "");
    journal.LogEvent("UserLevelUp_7", "");
    // The quote has to be escaped for the line to parse. The byte 0xff cannot occur in UTF-8, so
    // the expected text has the replacement character U+FFFD in its place, which is the three
    // bytes ef bf bd.
    journal.LogEvent("GameStart", "quote \" and \xff byte");
    journal.Flush();
    const std::vector<Json> lines = FileLines(journal.path());
    ASSERT_EQ(Names(lines), (std::vector<std::string>{"UserLogin", "UserLevelUp_7", "GameStart"}));
    std::set<std::string> ids;
    for (const Json& line : lines) {
        // Exactly id, name and value, and nothing else.
        EXPECT_EQ(line.size(), 3u) << line;
        EXPECT_EQ(line["id"].get<std::string>().size(), 32u);
        ids.insert(line["id"]);
    }
    EXPECT_EQ(ids.size(), 3u) << "every line has an id of its own";
    EXPECT_EQ(lines[2]["value"], "quote \" and \xef\xbf\xbd byte") << "a broken byte is replaced";

    const AnalyticsJournal::Batch two = journal.Oldest(2);
    ASSERT_EQ(two.count, 2u);
    EXPECT_EQ(Json::parse(two.events), Json({lines[0], lines[1]})) << "the file's own lines";
    // Logged after the batch was taken but before it is acknowledged, so it has to survive:
    // Acknowledge removes up to two.last, not everything present. Of four lines, two remain.
    journal.LogEvent("GoToLobby", "");
    journal.Acknowledge(two.last);
    journal.Flush();
    const std::vector<Json> left = FileLines(journal.path());
    EXPECT_EQ(Names(left), (std::vector<std::string>{"GameStart", "GoToLobby"}));
    EXPECT_EQ(left[0], lines[2]) << "a line keeps its id";
    EXPECT_EQ(journal.unsent(), 2u);
    journal.Acknowledge(two.last); // an answer that came twice takes nothing more
    EXPECT_EQ(journal.unsent(), 2u);
}

TEST(AnalyticsJournalTest, AReopenedJournalKeepsTheUnsentLinesUnderTheirIds) {
    TempDir dir;
    std::vector<Json> before;
    {
        AnalyticsJournal journal(dir.path());
        for (const char* name : {"UserLogin", "GameStart", "GoToLobby"})
            journal.LogEvent(name, "");
        journal.Flush();
        // Three lines are already in the file here. Two are acknowledged and a fourth is logged
        // without another Flush, so closing has to account for both changes and leave GoToLobby
        // and TutoStart.
        journal.Acknowledge(journal.Oldest(2).last);
        journal.LogEvent("TutoStart", "");
    } // the destructor writes the rest
    before = FileLines(dir / AnalyticsJournal::kFileName);
    ASSERT_EQ(Names(before), (std::vector<std::string>{"GoToLobby", "TutoStart"}));

    AnalyticsJournal again(dir.path());
    EXPECT_EQ(again.unsent(), before.size());
    // Asking for more than there is gives what there is, here two lines with their ids unchanged.
    EXPECT_EQ(Json::parse(again.Oldest(10).events), Json(before));
    again.LogEvent("GameStart", "");
    again.Flush();
    const std::vector<Json> after = FileLines(again.path());
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(std::vector<Json>(after.begin(), after.end() - 1), before);
}

TEST(AnalyticsJournalTest, WhatDoesNotReadBackIsDroppedAndCounted) {
    // file is the raw content found at opening, kept the names that must survive, and dropped the
    // count expected before anything new is logged.
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> kept;
        size_t dropped;
    };
    const std::string good = R"({"id":"a1","name":"UserLogin","value":""})";
    // "[1]" is valid JSON but not an event, so it counts as dropped along with "not json": two
    // good lines kept, two dropped. A missing final newline alone costs nothing, while an empty
    // line counts as one dropped.
    const std::vector<Case> cases = {
        {"a torn last line", good + "\n" + R"({"id":"a2","name":"Game)", {"UserLogin"}, 1},
        {"a whole last line without its newline", good, {"UserLogin"}, 0},
        {"junk between lines",
         good + "\nnot json\n[1]\n" + good + "\n",
         {"UserLogin", "UserLogin"},
         2},
        {"a line without an id",
         R"({"name":"UserLogin","value":""})"
         "\n" +
             good + "\n",
         {"UserLogin"},
         1},
        {"an empty line", "\n" + good + "\n", {"UserLogin"}, 1},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The temporary stream closes at the end of this statement, so the content is written
        // before the journal opens the file.
        std::ofstream(dir / AnalyticsJournal::kFileName) << c.file;
        AnalyticsJournal journal(dir.path());
        EXPECT_EQ(journal.droppedLines(), c.dropped) << c.name;
        // A line added after a damaged end must not be glued to what stood there, or FileLines
        // could not parse it.
        journal.LogEvent("GoToLobby", "");
        journal.Flush();
        std::vector<std::string> expected = c.kept;
        expected.push_back("GoToLobby");
        EXPECT_EQ(Names(FileLines(journal.path())), expected) << c.name << ": the file is whole";
    }
}

TEST(AnalyticsJournalTest, PastItsBoundTheOldestLinesGoAndAreCounted) {
    TempDir dir;
    // The dumped object plus one byte for the newline. The id and value have the same lengths as
    // those logged below, so every line is this long and a bound of ten times this holds exactly
    // ten.
    const size_t lineBytes =
        Json({{"id", std::string(32, '0')}, {"name", "GameStart"}, {"value", "000"}})
            .dump()
            .size() +
        1;
    std::vector<std::string> expected;
    {
        AnalyticsJournal journal(dir.path(), 10 * lineBytes);
        for (int i = 0; i < 25; ++i) {
            char value[4];
            std::snprintf(value, sizeof value, "%03d", i);
            journal.LogEvent("GameStart", value);
            // 25 events with room for ten: 000 to 014 go, which makes 15 dropped, and 015 to 024
            // stay.
            if (i >= 15) expected.push_back(value);
        }
        journal.Flush();
        EXPECT_EQ(journal.droppedLines(), 15u);
        EXPECT_EQ(journal.unsent(), 10u);
    }
    std::vector<std::string> values;
    for (const Json& line : FileLines(dir / AnalyticsJournal::kFileName))
        values.push_back(line["value"]);
    EXPECT_EQ(values, expected) << "the newest ten";

    AnalyticsJournal smaller(dir.path(), 4 * lineBytes); // a bound lowered since
    EXPECT_EQ(smaller.unsent(), 4u);
    // Ten lines were in the file and four fit. The count starts anew with each journal: 6, not 15
    // + 6.
    EXPECT_EQ(smaller.droppedLines(), 6u);
}

} // namespace
} // namespace pawvane::testing
