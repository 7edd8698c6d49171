// The analytics service of this build: every event becomes one JSON line of the data folder's
// "analytics.jsonl", {"id":"<32 hex>","name":"GameStart","value":""}, the shape the server's
// upload takes ({"events":[<line>,...]}), and stays there until the server has it.
//
// - The frame's cost: LogEvent copies the two texts into a buffer under a lock, and wakes the
//   journal's thread only when the buffer was empty. The thread makes the lines (a fresh random
//   id each), appends them to the file and syncs it; it never holds the lock while writing.
// - What the file holds: the lines the server has not acknowledged, oldest first. Acknowledge
//   takes lines off the front, and the thread then replaces the file without them (written
//   aside and renamed, so a crash leaves the old file or the new one, never half of one).
// - Exactly once: a line keeps its id for good, and the server stores an id once. A batch that
//   arrived but whose answer was lost (the game stopped mid-upload) goes again on the next start
//   and is not counted twice; a batch that did not arrive is still in the file.
// - Bounded: past maxBytes the oldest lines go, counted in droppedLines() and logged. A line that
//   does not read back on opening (the torn end of a write cut short) is dropped and counted too.
// - The destructor writes what is still buffered, and what is acknowledged, before it returns.
//
// One uploader at a time takes batches (Oldest, then Acknowledge on the server's answer) on the
// main thread; neither waits for the disk.
#pragma once

#include "analytics_service.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace pawvane {

class AnalyticsJournal final : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // About 12,000 of the game's events: weeks of play offline.
    static constexpr size_t kDefaultMaxBytes = 1 << 20;

    // Opens (or starts) the journal in `dataDir`, which must exist. A file that cannot be read
    // is logged and started afresh.
    explicit AnalyticsJournal(std::filesystem::path dataDir, size_t maxBytes = kDefaultMaxBytes);
    ~AnalyticsJournal() override;
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    void LogEvent(std::string_view name, std::string_view value) override;

    // The oldest lines not yet acknowledged, as the text of a JSON list.
    struct Batch {
        std::string events; // "[{...},{...}]"; empty when count is 0
        size_t count = 0;
        uint64_t last = 0; // what Acknowledge takes for these lines
    };
    // Up to `most` lines; only lines already made by the journal's thread.
    Batch Oldest(size_t most) const;
    // The server has every line up to `last` (from Batch::last): they leave the file. Lines that
    // the bound dropped meanwhile are simply gone already.
    void Acknowledge(uint64_t last);

    // Lines kept and not acknowledged (made, or still buffered).
    size_t unsent() const;
    size_t droppedLines() const;
    // Waits until everything logged and acknowledged so far is in the file.
    void Flush();

    const std::filesystem::path& path() const { return path_; }

private:
    struct Line {
        uint64_t seq; // this session's order; never written
        std::string text;
    };

    void Load();
    void Work();
    // Takes lines off the front until the bound holds; returns whether any went.
    bool DropOverBound();

    std::filesystem::path path_;
    size_t maxBytes_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    // Logged and not yet made into lines: per event, two length-prefixed texts.
    std::string buffered_;
    size_t bufferedEvents_ = 0;
    size_t makingEvents_ = 0; // taken from the buffer, not yet in lines_
    std::deque<Line> lines_;
    size_t bytes_ = 0; // of lines_, newlines included
    uint64_t nextSeq_ = 1;
    size_t dropped_ = 0;
    bool rewrite_ = false; // the file holds lines that lines_ no longer has
    bool busy_ = false;    // the thread is making or writing lines
    bool stopping_ = false;

    int appendFd_ = -1; // the thread's; reopened after every replacement
    std::thread worker_;
};

} // namespace pawvane
