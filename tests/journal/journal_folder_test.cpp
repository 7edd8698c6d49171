// The journals kept in the data folder: the last 20 runs in the order played, and the best
// finished run, each file whole; a best that cannot be read gives way to the next finished run.
#include "journal/journal_folder.h"
#include "temp_dir.h"

#include <fstream>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

RunJournal RunScoring(int score, bool finished) {
    RunJournal j;
    j.AddFrame(1.0 / 60);
    j.claim.score = score;
    j.claim.finished = finished;
    return j;
}

int ScoreOf(const std::filesystem::path& file) {
    const DecodedJournal d = ReadJournalFile(file);
    return d.journal ? d.journal->claim.score : -1;
}

TEST(JournalFolder, KeepsTheLastTwentyRunsAndTheBestFinishedOne) {
    testing::TempDir dir;
    JournalFolder folder(dir / "runs");
    // Scores 1..23, the 10th the best finished; the 15th scores more but was cut short.
    for (int n = 1; n <= 23; ++n)
        ASSERT_TRUE(folder.Keep(RunScoring(n == 10 ? 1000 : n == 15 ? 5000 : n, n != 15)));
    const std::vector<std::filesystem::path> runs = folder.Runs();
    ASSERT_EQ(runs.size(), kJournalRunsKept);
    EXPECT_EQ(runs.front().filename(), "run-000004.pvj");
    EXPECT_EQ(runs.back().filename(), "run-000023.pvj");
    EXPECT_EQ(ScoreOf(runs.back()), 23);
    EXPECT_EQ(ScoreOf(folder.best()), 1000);
}

TEST(JournalFolder, ABestThatCannotBeReadGivesWayAndOtherFilesAreLeftBe) {
    testing::TempDir dir;
    JournalFolder folder(dir / "runs");
    ASSERT_TRUE(folder.Keep(RunScoring(50, true)));
    std::ofstream(folder.best(), std::ios::trunc) << "not a journal";
    std::ofstream(folder.folder() / "notes.txt") << "the player's own";
    ASSERT_TRUE(folder.Keep(RunScoring(7, true)));
    EXPECT_EQ(ScoreOf(folder.best()), 7);
    EXPECT_EQ(folder.Runs().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(folder.folder() / "notes.txt"));
}

TEST(JournalFolder, ReadingRefusesWhatIsNoJournalWithTheReason) {
    testing::TempDir dir;
    std::ofstream(dir / "junk.pvj") << "junk";
    EXPECT_NE(ReadJournalFile(dir / "junk.pvj").error.find("does not start as a run journal"),
              std::string::npos);
    EXPECT_NE(ReadJournalFile(dir / "missing.pvj").error.find("no such file"), std::string::npos);
    EXPECT_NE(ReadJournalFile(dir.path()).error.find("cannot read"), std::string::npos);
}

} // namespace
} // namespace pawvane
