// Replaying journals: the same journal plays to the same state every time, and journals this
// build cannot play as they were recorded are refused with the reason.
#include "journal/journal_codec.h"
#include "journal/run_replay.h"

#include <string>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

Resources Assets() {
    return Resources(Resources::DefaultAssetsDir(), Resources::DefaultGeneratedDir());
}

// Five seconds of a run with no one playing, on the first map with the first cat.
RunJournal IdleJournal() {
    RunJournal j;
    j.profile.relay = {0, -1, -1, -1};
    j.profile.catLevels = {1};
    j.clock.random = {1, 2, 3, 4};
    const Resources assets = Assets();
    for (const char* table : kJournalTables)
        j.files.push_back({table, FileTextHash(assets.LoadText(table).value_or("")), true});
    for (int i = 0; i < 300; ++i)
        j.AddFrame(1.0 / 60);
    return j;
}

TEST(RunReplay, TheSameJournalPlaysToTheSameStateEveryTime) {
    const RunJournal j = IdleJournal();
    const ReplayOutcome a = ReplayJournal(j, ReplayLimits{});
    ASSERT_TRUE(a.ok()) << a.refusal;
    const ReplayOutcome b = ReplayJournal(j, ReplayLimits{});
    EXPECT_EQ(a.stateHash, b.stateHash);
    EXPECT_NEAR(a.gameSeconds, 5, 1e-9);
    EXPECT_EQ(a.mapsReached, 1);

    RunJournal other = j;
    other.clock.random = {5, 6, 7, 8};
    other.frames.back().count += 30;
    EXPECT_NE(ReplayJournal(other, ReplayLimits{}).stateHash, a.stateHash);
}

TEST(RunReplay, RefusesJournalsOfOtherFilesOrBeyondItsLimits) {
    struct Case {
        const char* name;
        void (*edit)(RunJournal&, ReplayLimits&);
        const char* reason;
    };
    const Case cases[] = {
        {"another catData", [](RunJournal& j, ReplayLimits&) { j.files[0].hash ^= 1; },
         "catData differs"},
        {"a layout this build lacks",
         [](RunJournal& j, ReplayLimits&) {
             j.files.push_back({"Levels/1999", 7, true});
         },
         "Levels/1999 is missing here"},
        {"a layout the run did not find",
         [](RunJournal& j, ReplayLimits&) {
             j.files.push_back({"Levels/1000", 0, false});
         },
         "Levels/1000 is new here"},
        {"more frames than allowed", [](RunJournal&, ReplayLimits& l) { l.maxFrames = 299; },
         "more than the 299"},
        {"more game time than allowed", [](RunJournal&, ReplayLimits& l) { l.maxGameSeconds = 2; },
         "limit of 2 s"},
    };
    for (const Case& c : cases) {
        RunJournal j = IdleJournal();
        ReplayLimits limits;
        c.edit(j, limits);
        const ReplayOutcome o = ReplayJournal(j, limits);
        EXPECT_FALSE(o.ok()) << c.name;
        EXPECT_NE(o.refusal.find(c.reason), std::string::npos) << c.name << ": " << o.refusal;
    }
}

} // namespace
} // namespace pawvane
