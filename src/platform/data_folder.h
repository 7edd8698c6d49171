// The player's data folder: opening it with errors in plain words, and keeping files that cannot
// be read aside instead of overwriting them.
//
// A file the game cannot read (a damaged save, a key file that is missing or holds junk) is never
// replaced where it lies: it is moved, with the files that belong with it, into a new folder
// "kept-<date and time>" inside the data folder, and the game starts fresh. Kept files keep their
// names, so putting them back (with the game closed) restores the save as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pawvane {

// What was moved aside, and why, for the player.
struct KeptFiles {
    std::filesystem::path folder;   // <data folder>/kept-2026-12-24-103012
    std::vector<std::string> names; // the files moved there
    std::string reason;             // why they could not be read, naming the file
    std::string recovery;           // what the game did instead, and how to get them back

    // The whole notice: what happened, where the files are, what the player can do.
    std::string Describe() const;
};

// Makes `dir` when it does not exist (owner-only) and checks that the game can create files in
// it. Throws StartupError naming the folder, the problem and what to do.
void OpenDataFolder(const std::filesystem::path& dir);

// Moves those of `names` that exist in `dir` into a new kept folder there. Throws StartupError
// when they cannot be moved (nothing is overwritten or lost then).
KeptFiles KeepAside(const std::filesystem::path& dir, const std::vector<std::string>& names,
                    std::string reason, std::string recovery);

// Why the SQLite file at `path` is damaged ("it is not a database any more"), or nullopt when it
// is sound, absent, or cannot be looked at for another reason (that one its owner reports).
std::optional<std::string> DamageOfDatabase(const std::filesystem::path& path);

} // namespace pawvane
