// Every run a session kept in its data folder replays to the very state it was recorded in:
// the check each test that runs the game's autoplay makes of the journals it left behind.
#pragma once

#include "journal/journal_folder.h"
#include "journal/run_replay.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace pawvane {

// Replays each journal of <dataDir>/runs; returns how many were checked.
inline int ExpectKeptRunsReplayAsRecorded(const std::filesystem::path& dataDir) {
    const JournalFolder folder(dataDir / "runs");
    int checked = 0;
    for (const std::filesystem::path& file : folder.Runs()) {
        const DecodedJournal d = ReadJournalFile(file);
        EXPECT_TRUE(d.journal) << file << ": " << d.error;
        if (!d.journal) continue;
        const ReplayOutcome o = ReplayJournal(*d.journal, ReplayLimits{});
        EXPECT_TRUE(o.ok()) << file << ": " << o.refusal;
        EXPECT_TRUE(o.Matches(d.journal->claim))
            << file << ": replayed " << o.Summary() << ", hash " << o.stateHash
            << "; recorded score " << d.journal->claim.score << ", hash "
            << d.journal->claim.stateHash;
        ++checked;
    }
    return checked;
}

} // namespace pawvane
