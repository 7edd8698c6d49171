/*
 * Filters messages by level and passes the rest to one replaceable sink. Logf formats into a stack
 * buffer and hands the result to Log, which holds g_write around the sink call. That mutex is not
 * recursive, so a sink must not log a message that would itself pass the filter.
 */
#include "log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace pawvane {
namespace {

void DefaultSink(LogLevel level, std::string_view message) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

// Workers (the network client, the server's request threads) log too, so the level and the sink
// are atomics and writes through the sink are serialised.
std::atomic<LogLevel> g_level{LogLevel::Info};
std::atomic<LogSink> g_sink{&DefaultSink};
std::mutex g_write;

} // namespace

void SetLogLevel(LogLevel level) {
    g_level = level;
}
LogLevel GetLogLevel() {
    return g_level;
}

LogSink SetLogSink(LogSink sink) {
    return g_sink.exchange(sink ? sink : &DefaultSink);
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        return "off";
    }
    return "?";
}

// Comparing with LogLevelName keeps both directions in step. On failure out is left unchanged.
bool ParseLogLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l :
         {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == LogLevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

void Log(LogLevel level, std::string_view message) {
    // Off is a threshold, not a message level: without the second test a message at Off would pass
    // even when logging is off.
    if (level < g_level.load(std::memory_order_relaxed) || level == LogLevel::Off) return;
    std::lock_guard lock(g_write);
    g_sink.load()(level, message);
}

void Logf(LogLevel level, const char* format, ...) {
    // Tested here too, so that a suppressed message is never formatted.
    if (level < g_level.load(std::memory_order_relaxed) || level == LogLevel::Off) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the untruncated length: a 1500-character message gives n = 1500, but only
    // 1023 characters are in the buffer.
    size_t len =
        static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1;
    Log(level, std::string_view(buffer, len));
}

} // namespace pawvane
