/*
 * Logged events pass through three stages here: packed texts in a memory buffer, JSON lines in a
 * queue, and bytes on disk. LogEvent fills the buffer, and the worker loop in Work empties it,
 * makes the lines and writes them out. Oldest and Acknowledge read and trim the same queue, so the
 * mutex guards the buffer, the queue and their counters. Removing queued lines sets rewrite_,
 * which makes the worker replace the file instead of appending. Loading finishes before the worker
 * starts, and from then on only the worker touches the file.
 */
#include "analytics_journal.h"

#include "log.h"
#include "private_file.h"
#include "sodium_init.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <sodium.h>

namespace pawvane {
namespace {

constexpr size_t kIdBytes = 16; // 128 random bits: no two lines of any install share one

// The buffer's form of a text: its length, then its bytes.
void AppendText(std::string& buffer, std::string_view text) {
    // The length is four bytes in the machine's own order, which is enough because the buffer
    // never leaves the process: "ab" takes 6 bytes.
    const auto size = static_cast<uint32_t>(text.size());
    buffer.append(reinterpret_cast<const char*>(&size), sizeof size);
    buffer.append(text);
}

// Cuts the first text off the front. The lengths are not checked, so the buffer must come from
// AppendText, and the returned view is good only while the underlying string stays unchanged.
std::string_view TakeText(std::string_view& buffer) {
    uint32_t size = 0;
    std::memcpy(&size, buffer.data(), sizeof size);
    const std::string_view text = buffer.substr(sizeof size, size);
    buffer.remove_prefix(sizeof size + size);
    return text;
}

std::string NewId() {
    unsigned char raw[kIdBytes];
    randombytes_buf(raw, sizeof raw);
    // Two hex digits per byte and a terminating zero: 33 characters for 16 bytes.
    char hex[2 * kIdBytes + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    return hex;
}

// The dump has no indentation and escapes control characters, so a newline inside a value cannot
// split the journal's line.
std::string MakeLine(std::string_view name, std::string_view value) {
    nlohmann::json line;
    line["id"] = NewId();
    line["name"] = std::string(name);
    line["value"] = std::string(value);
    // Game texts are UTF-8; a broken byte must not cost the event.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A line as the journal writes it: an object with an id, a name and a value, all texts.
bool IsWholeLine(std::string_view text) {
    const auto line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) return false;
    for (const char* member : {"id", "name", "value"}) {
        const auto it = line.find(member);
        if (it == line.end() || !it->is_string()) return false;
    }
    // Looking up a missing member of a const object is undefined, so this must follow the loop
    // that found all three.
    return !line["id"].get_ref<const std::string&>().empty();
}

// A write may take only part of the bytes, so the loop goes on with the rest. An interrupted call
// is repeated, and success also needs the sync to succeed.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return ::fdatasync(fd) == 0;
}

} // namespace

AnalyticsJournal::AnalyticsJournal(std::filesystem::path dataDir, size_t maxBytes)
    : path_(std::move(dataDir) / kFileName), maxBytes_(maxBytes) {
    EnsureSodium();
    Load();
    // Started last: Load fills the queue without the lock, which is sound only while no other
    // thread runs.
    worker_ = std::thread([this] { Work(); });
}

AnalyticsJournal::~AnalyticsJournal() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // The worker uses the descriptor until it ends, so the close must wait for the join.
    worker_.join();
    if (appendFd_ >= 0) ::close(appendFd_);
}

void AnalyticsJournal::Load() {
    std::optional<PrivateFileContents> file;
    try {
        // A file grows past the bound only between two of the thread's passes.
        file = ReadPrivateFile(path_, 2 * maxBytes_ + (64 << 10));
    } catch (const PrivateFileError& e) {
        PV_LOG_WARN("analytics: %s cannot be read (%s); its events are lost, a new one starts",
                    path_.c_str(), e.what());
        rewrite_ = true;
        return;
    }
    if (!file) return;
    std::string_view rest = file->bytes;
    size_t torn = 0;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view text = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rewrite_ = true; // cut short: an append goes after a newline, never onto a half line
            rest = {};
        } else {
            rest.remove_prefix(end + 1);
        }
        // A last line that lacks only its newline still parses and is kept; the rewrite then gives
        // it the newline.
        if (!IsWholeLine(text)) {
            ++torn;
            rewrite_ = true;
            continue;
        }
        bytes_ += text.size() + 1;
        lines_.push_back({nextSeq_++, std::string(text)});
    }
    if (torn) {
        dropped_ += torn;
        PV_LOG_WARN("analytics: %zu line(s) of %s did not read back and were dropped", torn,
                    path_.c_str());
    }
    if (DropOverBound()) rewrite_ = true;
}

void AnalyticsJournal::LogEvent(std::string_view name, std::string_view value) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex_);
        // A buffer that already holds events has had its wake-up, and the worker tests the count
        // before it sleeps.
        wasEmpty = bufferedEvents_ == 0;
        AppendText(buffered_, name);
        AppendText(buffered_, value);
        ++bufferedEvents_;
    }
    // A burst of events wakes the thread once.
    if (wasEmpty) wake_.notify_one();
}

AnalyticsJournal::Batch AnalyticsJournal::Oldest(size_t most) const {
    Batch batch;
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_) {
        if (batch.count == most) break;
        batch.events += batch.count ? ',' : '[';
        batch.events += line.text;
        batch.last = line.seq;
        ++batch.count;
    }
    if (batch.count) batch.events += ']';
    return batch;
}

void AnalyticsJournal::Acknowledge(uint64_t last) {
    {
        std::lock_guard lock(mutex_);
        bool took = false;
        while (!lines_.empty() && lines_.front().seq <= last) {
            bytes_ -= lines_.front().text.size() + 1;
            lines_.pop_front();
            took = true;
        }
        if (!took) return;
        rewrite_ = true;
    }
    wake_.notify_one();
}

size_t AnalyticsJournal::unsent() const {
    std::lock_guard lock(mutex_);
    // An event is in exactly one of the three stages whenever the lock is free, so the sum neither
    // misses nor doubles one.
    return lines_.size() + bufferedEvents_ + makingEvents_;
}

size_t AnalyticsJournal::droppedLines() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void AnalyticsJournal::Flush() {
    std::unique_lock lock(mutex_);
    // busy_ covers the time when the worker has already cleared the other two conditions but is
    // still writing.
    written_.wait(lock, [this] { return bufferedEvents_ == 0 && !rewrite_ && !busy_; });
}

// The caller must hold the lock once the worker runs. With a bound of 250 and three lines of 100
// bytes, newlines included, one goes and 200 bytes stay.
bool AnalyticsJournal::DropOverBound() {
    size_t gone = 0;
    while (bytes_ > maxBytes_ && !lines_.empty()) {
        bytes_ -= lines_.front().text.size() + 1;
        lines_.pop_front();
        ++gone;
    }
    if (!gone) return false;
    dropped_ += gone;
    PV_LOG_WARN("analytics: %s is full; its oldest %zu event(s) were dropped (%zu so far)",
                path_.c_str(), gone, dropped_);
    return true;
}

void AnalyticsJournal::Work() {
    std::string taken;
    // A write failed: the next pass replaces the whole file, which then holds what was lost.
    bool fileStale = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || bufferedEvents_ > 0 || rewrite_; });
        // A stop request alone does not end the loop; work still pending gets another pass first.
        if (bufferedEvents_ == 0 && !rewrite_) return; // stopping, everything written
        taken.clear();
        taken.swap(buffered_); // the buffers trade places and keep their room
        makingEvents_ = std::exchange(bufferedEvents_, 0);
        busy_ = true;
        lock.unlock();

        std::vector<std::string> made;
        for (std::string_view rest = taken; !rest.empty();) {
            // Taken in its own statement, because the order in which call arguments are evaluated
            // is not fixed and the name must come off first.
            const std::string_view name = TakeText(rest);
            made.push_back(MakeLine(name, TakeText(rest)));
        }

        lock.lock();
        const size_t fresh = made.size();
        makingEvents_ = 0;
        for (std::string& text : made) {
            bytes_ += text.size() + 1;
            lines_.push_back({nextSeq_++, std::move(text)});
        }
        const bool dropped = DropOverBound();
        // The exchange stands first so that the flag is cleared whatever the other two say. An
        // Acknowledge during the write below sets it again for the next pass.
        const bool replace = std::exchange(rewrite_, false) || dropped || fileStale;
        std::string text;
        // Appending 3 fresh lines to a queue of 10 starts at index 7. If the bound dropped lines,
        // the whole queue is written, so the subtraction never meets a queue shorter than fresh.
        for (size_t i = replace ? 0 : lines_.size() - fresh; i < lines_.size(); ++i) {
            text += lines_[i].text;
            text += '\n';
        }
        lock.unlock();

        if (replace) {
            try {
                ReplacePrivateFile(path_, text);
                fileStale = false;
            } catch (const std::exception& e) {
                PV_LOG_WARN("analytics: cannot write %s: %s", path_.c_str(), e.what());
                fileStale = true;
            }
            if (appendFd_ >= 0) ::close(appendFd_); // it names the file that was replaced
            appendFd_ = -1;
        } else if (!text.empty()) {
            if (appendFd_ < 0)
                appendFd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
            if (appendFd_ < 0 || !WriteAll(appendFd_, text)) {
                PV_LOG_WARN("analytics: cannot append to %s: %s", path_.c_str(),
                            std::strerror(errno));
                fileStale = true;
            }
        }

        lock.lock();
        busy_ = false;
        written_.notify_all();
    }
}

} // namespace pawvane
