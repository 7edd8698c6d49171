/*
 * Stores run journals as numbered files and reads them back. Keep lists the folder through Runs to
 * find the next number, encodes the journal once, writes those bytes under the new name, trims the
 * oldest files, and then compares scores with the best file to decide whether to replace it.
 * Reading goes through ReadJournalFile, which turns a file error into the same kind of refusal
 * that Decode gives for bad bytes. The folder's contents are the sole state, so numbering carries
 * on after a restart.
 */
#include "journal_folder.h"

#include "platform/log.h"
#include "platform/private_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace pawvane {

namespace {

constexpr std::string_view kRunPrefix = "run-";
constexpr std::string_view kExtension = ".pvj";

// The number of a run-<number>.pvj file, or -1 for any other name.
long long RunNumber(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (!name.starts_with(kRunPrefix) || !name.ends_with(kExtension)) return -1;
    const char* first = name.data() + kRunPrefix.size();
    const char* last = name.data() + name.size() - kExtension.size();
    long long n = -1;
    const auto [end, ec] = std::from_chars(first, last, n);
    // The digits must fill the whole gap: "run-000012.pvj" gives 12, while "run-12x.pvj",
    // "run-.pvj" and "run--5.pvj" give -1.
    return ec == std::errc() && end == last && n >= 0 ? n : -1;
}

std::string_view Bytes(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

DecodedJournal ReadJournalFile(const std::filesystem::path& path) {
    std::optional<PrivateFileContents> file;
    try {
        file = ReadPrivateFile(path, kJournalMaxBytes);
    } catch (const PrivateFileError& e) {
        return {std::nullopt, "cannot read " + path.string() + ": " +
                                  (e.code ? std::strerror(e.code)
                                          : "it is not a plain file, or larger than any journal")};
    }
    if (!file) return {std::nullopt, "cannot read " + path.string() + ": there is no such file"};
    const auto* bytes = reinterpret_cast<const uint8_t*>(file->bytes.data());
    return Decode({bytes, file->bytes.size()});
}

std::vector<std::filesystem::path> JournalFolder::Runs() const {
    std::vector<std::pair<long long, std::filesystem::path>> found;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list here instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (const long long n = RunNumber(entry.path()); n >= 0)
            found.emplace_back(n, entry.path());
    // Sorts by the parsed number, so run 1000000 follows 999999 although its name sorts earlier as
    // text.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> runs;
    for (auto& [n, path] : found)
        runs.push_back(std::move(path));
    return runs;
}

bool JournalFolder::Keep(const RunJournal& journal) {
    try {
        std::filesystem::create_directories(folder_);
        std::vector<std::filesystem::path> runs = Runs();
        // One past the highest number present, not the file count: with runs 3 to 22 kept, the
        // next is 23.
        const long long next = runs.empty() ? 1 : RunNumber(runs.back()) + 1;
        char name[40];
        std::snprintf(name, sizeof name, "run-%06lld.pvj", next);
        const std::vector<uint8_t> bytes = Encode(journal);
        // Written before anything is removed, so a failed write throws past the trimming and costs
        // no older run.
        ReplacePrivateFile(folder_ / name, Bytes(bytes));
        runs.push_back(folder_ / name);
        // The addition avoids an unsigned wrap when fewer runs exist than are kept; with 21 files
        // and a limit of 20, just index 0 goes.
        for (size_t i = 0; i + kJournalRunsKept < runs.size(); ++i)
            std::filesystem::remove(runs[i]);
        if (journal.claim.finished) {
            const DecodedJournal kept = ReadJournalFile(best());
            // A tie leaves the earlier best in place.
            if (!kept.journal || kept.journal->claim.score < journal.claim.score)
                ReplacePrivateFile(best(), Bytes(bytes));
        }
        return true;
    } catch (const std::exception& e) {
        PV_LOG_WARN("run journal: the run could not be kept in %s: %s", folder_.c_str(), e.what());
        return false;
    }
}

} // namespace pawvane
