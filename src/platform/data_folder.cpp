/*
 * Prepares the folder for player data and deals with files in it that cannot be read.
 * OpenDataFolder checks or creates the folder and proves it writable with a throwaway file.
 * DamageOfDatabase gives a reason when SQLite finds a file damaged, and KeepAside moves named
 * files into a fresh subfolder, returning a KeptFiles whose Describe makes the player's notice.
 * Folder failures leave as a StartupError carrying a problem and a piece of advice.
 */
#include "data_folder.h"

#include "startup_error.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace pawvane {
namespace {

constexpr const char* kOtherFolder = "start the game with --data-dir and a folder of your own";

// Lowers just the first letter, so that "Permission denied" can follow a colon. The unsigned char
// cast matters because tolower is undefined for negative values other than EOF.
std::string Lower(const char* message) {
    std::string s = message;
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// `err` is the errno of the failed call. Missing rights or a read-only file system lead to advice
// about rights; other errors, such as a full disk, to advice to check the folder.
[[noreturn]] void FolderUnusable(const std::filesystem::path& dir, const std::string& what,
                                 int err) {
    const bool denied = err == EACCES || err == EPERM || err == EROFS;
    throw StartupError(dir,
                       "Pawvane cannot " + what + " its data folder " + dir.string() + ": " +
                           Lower(std::strerror(err)) + ".",
                       denied ? "Give your user the right to write there, or " +
                                    std::string(kOtherFolder) + "."
                              : "Check the folder, or " + std::string(kOtherFolder) + ".");
}

// "kept-2026-12-24-103012", in UTC so that it sorts and never repeats an hour at a clock change.
std::string KeptFolderName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char name[32];
    std::strftime(name, sizeof name, "kept-%Y-%m-%d-%H%M%S", &utc);
    return name;
}

} // namespace

std::string KeptFiles::Describe() const {
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ", ") + n;
    std::string out =
        reason + " Nothing was deleted: " + list + " moved to the folder " + folder.string() + ".";
    if (!recovery.empty()) out += " " + recovery;
    return out;
}

void OpenDataFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    // status follows symbolic links, so a link to a directory is accepted.
    const auto status = std::filesystem::status(dir, ec);
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_directory(status))
            throw StartupError(dir,
                               "Pawvane keeps the player's data in the folder " + dir.string() +
                                   ", but a file of that name is in the way.",
                               "Move or rename that file, or " + std::string(kOtherFolder) + ".");
    } else {
        // Owner-only from the start: the folder holds the save and its key.
        std::filesystem::create_directories(dir.parent_path().empty() ? "." : dir.parent_path(),
                                            ec);
        // A failure of create_directories shows up here, for instance as ENOENT. EEXIST passes
        // because the folder may have appeared since the check; the probe below still tests it.
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
            FolderUnusable(dir, "create", errno);
    }
    // Reading a folder is not writing to it: try what the store will do first.
    std::string probe = (dir / ".pawvane-write-check-XXXXXX").string();
    // mkstemp writes the chosen name back into `probe`, which is how the unlink below finds the
    // file.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) FolderUnusable(dir, "write in", errno);
    ::close(fd);
    ::unlink(probe.c_str());
}

KeptFiles KeepAside(const std::filesystem::path& dir, const std::vector<std::string>& names,
                    std::string reason, std::string recovery) {
    KeptFiles kept;
    kept.reason = std::move(reason);
    kept.recovery = std::move(recovery);
    const std::string base = KeptFolderName();
    std::error_code ec;
    const std::filesystem::path shown = std::filesystem::absolute(dir, ec); // for the player
    // mkdir both tests and claims the name. If "kept-2026-12-24-103012" is taken, the next try
    // ends in "-2"; an error other than EEXIST ends the loop by throwing.
    for (int n = 1;; ++n) {
        kept.folder = shown / (n == 1 ? base : base + "-" + std::to_string(n));
        if (::mkdir(kept.folder.c_str(), 0700) == 0) break;
        if (errno != EEXIST) FolderUnusable(dir, "keep unreadable files aside in", errno);
    }
    for (const std::string& name : names) {
        const std::filesystem::path from = dir / name;
        struct stat st {};
        // lstat looks at a link itself, so a dangling link is moved too. Names that cannot be
        // found are left out of kept.names.
        if (::lstat(from.c_str(), &st) != 0) continue;
        // The kept folder is new and empty: a rename there replaces nothing.
        if (std::rename(from.c_str(), (kept.folder / name).c_str()) != 0)
            FolderUnusable(dir, "move " + name + " aside in", errno);
        kept.names.push_back(name);
    }
    return kept;
}

std::optional<std::string> DamageOfDatabase(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::string> why;
    // Opening does not yet read the file's header, so junk content is noticed when the statement
    // is prepared or stepped.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(check);
        const auto* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        // Keeps the primary code: an extended 779 (corrupt index) becomes 11, SQLITE_CORRUPT. It
        // is read before finalize and close, which can change it.
        const int primary = sqlite3_errcode(db) & 0xff;
        if (primary == SQLITE_NOTADB)
            why = "it is not a database any more";
        else if (primary == SQLITE_CORRUPT ||
                 (verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") != 0))
            why = "some of its pages are corrupt";
        // Comes after the comparison, because finalizing frees the text `verdict` points to.
        sqlite3_finalize(check);
    }
    // Needed after a failed open as well, since SQLite usually hands back a handle even then.
    sqlite3_close(db);
    return why;
}

} // namespace pawvane
