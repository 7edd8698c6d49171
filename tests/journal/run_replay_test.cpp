// Replaying journals: the same journal plays to the same state every time, and journals this
// build cannot play as they were recorded are refused with the reason.
#include "journal/journal_codec.h"
#include "journal/run_replay.h"

#include <cstdint>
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

// A journal can come from anywhere: profiles no player has (cats, maps and levels that do not
// exist, a clock running a hundred times fast) replay to an end or to a limit, never further.
TEST(RunReplay, ProfilesNoPlayerHasReplayWithinTheirLimits) {
    struct Case {
        const char* name;
        void (*edit)(RunJournal&);
    };
    const Case cases[] = {
        {"unknown cats",
         [](RunJournal& j) {
             j.profile.relay = {999, -7, 5000, 3};
         }},
        {"levels out of every table",
         [](RunJournal& j) {
             j.profile.catLevels = {-3, 99999, INT32_MAX};
         }},
        {"a map that is none", [](RunJournal& j) { j.profile.map = -4000; }},
        {"a user level past the table", [](RunJournal& j) { j.profile.userLevel = 1 << 30; }},
        {"a carried run of nonsense",
         [](RunJournal& j) {
             j.profile.isNext = true;
             j.profile.currentHP = -1e6f;
             j.profile.currentRelayCnt = INT32_MIN;
             j.profile.currentScore = 2e9f;
         }},
        {"a clock a hundred times fast", [](RunJournal& j) { j.clock.timeScale = 100; }},
    };
    for (const Case& c : cases) {
        RunJournal j = IdleJournal();
        c.edit(j);
        ReplayLimits limits;
        limits.maxGameSeconds = 60;
        const ReplayOutcome o = ReplayJournal(j, limits);
        EXPECT_LE(o.gameSeconds, 60 + 1) << c.name;
        EXPECT_TRUE(o.ok() || o.refusal.find("limit") != std::string::npos) << c.name << o.refusal;
    }
}

} // namespace
} // namespace pawvane
