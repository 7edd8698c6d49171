// JournalFolder: the journals kept in the player's data folder — the last kJournalRunsKept runs
// as run-<number>.pvj (numbered in the order played) and the best finished run as best.pvj.
// Every file is written whole or not at all (a temporary file, synced, then renamed into place,
// as the store's own files are), so a crash never leaves half a journal.
#pragma once

#include "journal_codec.h"
#include "run_journal.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace pawvane {

inline constexpr size_t kJournalRunsKept = 20;

class JournalFolder {
public:
    explicit JournalFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Keeps the run as the newest, lets the oldest beyond kJournalRunsKept go, and makes it the
    // best run when it is a finished run scoring more than the best kept (or no best can be
    // read). Returns false, logged, when it could not be written: a run that cannot be kept
    // costs the game nothing else.
    bool Keep(const RunJournal& journal);
    // The runs kept, oldest first.
    std::vector<std::filesystem::path> Runs() const;
    std::filesystem::path best() const { return folder_ / "best.pvj"; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// Reads and decodes a journal file; a file that cannot be read, or is larger than any journal,
// is refused with the reason, as a damaged one is.
DecodedJournal ReadJournalFile(const std::filesystem::path& path);

} // namespace pawvane
