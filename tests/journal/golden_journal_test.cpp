// The golden journal: the best run of the offline autoplay session of seed 5 (518 s, four maps),
// kept as test data with the hash of its final state. Every build replays it — debug, release,
// the sanitizers', gcc's and clang's (scripts/fuzz.sh checks it in the clang build) — and must
// reach that very hash: a build whose floating point or order of work differs fails here.
//
// A change of the game's rules, tables or layouts changes the run: record it anew with
//   pawvane --autoplay --offline --seed 5 --data-dir DIR
// and copy DIR/runs/best.pvj here as golden-seed5.pvj, its hash (pawvane --replay prints it)
// into golden-seed5.hash.
#include "journal/journal_folder.h"
#include "journal/run_replay.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

const std::filesystem::path kData = PAWVANE_JOURNAL_TEST_DATA;

// As pawvane --replay prints it.
std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

TEST(GoldenJournal, ReplaysToTheRecordedHashInEveryBuild) {
    const DecodedJournal d = ReadJournalFile(kData / "golden-seed5.pvj");
    ASSERT_TRUE(d.journal) << d.error;
    std::string expected;
    std::ifstream(kData / "golden-seed5.hash") >> expected;
    const ReplayOutcome o = ReplayJournal(*d.journal, ReplayLimits{});
    ASSERT_TRUE(o.ok()) << o.refusal;
    EXPECT_EQ(HashText(o.stateHash), expected);
    EXPECT_EQ(o.Summary(), "score 13072055, gold 449, keys 3, dodges 727, cats used 1, maps "
                           "reached 4");
    EXPECT_TRUE(o.Matches(d.journal->claim));
    EXPECT_LT(std::filesystem::file_size(kData / "golden-seed5.pvj"), 20000u)
        << "a run of this length journals in under 20 KB";
}

// A run the bot played with chosen controls (swipes of 40 pixels, a dead zone of 10 degrees,
// buttons at 140 %, left-handed: chosen on the settings popup of a game on DIR, then recorded as
// above with --seconds 300; it is the second journal of DIR/runs, the first being the tutorial):
// a version 2 journal, which replays with its own controls to its hash, whatever this machine's
// settings are, and to another state with the usual controls.
TEST(GoldenJournal, ARunWithChosenControlsReplaysWithThemToItsHash) {
    const DecodedJournal d = ReadJournalFile(kData / "controls-seed5.pvj");
    ASSERT_TRUE(d.journal) << d.error;
    EXPECT_EQ(d.journal->controls, (RunControls{40, 10, 140, true}));
    std::string expected;
    std::ifstream(kData / "controls-seed5.hash") >> expected;
    const ReplayOutcome o = ReplayJournal(*d.journal, ReplayLimits{});
    ASSERT_TRUE(o.ok()) << o.refusal;
    EXPECT_EQ(HashText(o.stateHash), expected);
    EXPECT_TRUE(o.Matches(d.journal->claim));

    RunJournal usual = *d.journal;
    usual.controls = RunControls{};
    EXPECT_FALSE(ReplayJournal(usual, ReplayLimits{}).Matches(d.journal->claim));
}

} // namespace
} // namespace pawvane
