// The run journal's file format (written down in README.md beside this file): Encode writes a
// journal; Decode reads one back or refuses it with a reason in words. Decode is written for
// bytes from anywhere (a player's upload, a damaged file): it never throws, never reads past the
// end, and bounds every count before it allocates.
#pragma once

#include "run_journal.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pawvane {

// The format's version, which Encode writes. Decode reads it and every earlier one (a version 1
// journal has no controls: it was played with RunControls' defaults); a later one is refused.
inline constexpr uint32_t kJournalVersion = 2;
inline constexpr uint32_t kJournalFirstVersion = 1;
// Bounds of what Decode accepts (a real run is far inside them).
inline constexpr size_t kJournalMaxBytes = 1 << 20;
inline constexpr uint64_t kJournalMaxFrames = 60ull * 60 * 60 * 4; // four hours at 60 frames/s
inline constexpr size_t kJournalMaxFiles = 1024;
inline constexpr size_t kJournalMaxCats = 256;
inline constexpr size_t kJournalMaxText = 256;
inline constexpr size_t kJournalMaxTouches = 32;
inline constexpr size_t kJournalMaxQueued = 1024;
inline constexpr size_t kJournalMaxEvents = 1 << 20;
// The longest frame Decode accepts, in seconds (the engine caps a frame's game time anyway).
inline constexpr double kJournalMaxFrameSeconds = 60;

std::vector<uint8_t> Encode(const RunJournal& journal);

struct DecodedJournal {
    std::optional<RunJournal> journal;
    std::string error; // set when journal is empty: what is wrong, in words
};
DecodedJournal Decode(std::span<const uint8_t> bytes);

// The FNV-1a hash (64 bits) of some bytes: the journal's checksum and the files' marks.
uint64_t Fnv1a64(std::span<const uint8_t> bytes, uint64_t hash = 0xcbf29ce484222325ull);
uint64_t FileTextHash(std::string_view text);

} // namespace pawvane
