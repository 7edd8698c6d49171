// Logging with levels and a replaceable sink.
//
// Never log a secret: passwords, session tokens, encryption keys and stored values that are
// credentials stay out of every message. Callers pass identifiers and outcomes only.
#pragma once

#include <string_view>

namespace pawvane {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Receives every message at or above the current level. The default sink writes
// "[level] message" to stderr.
using LogSink = void (*)(LogLevel level, std::string_view message);

void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
// Returns the previous sink so tests can restore it; nullptr restores the default.
LogSink SetLogSink(LogSink sink);
const char* LogLevelName(LogLevel level);
// Parses "debug", "info", "warning", "error" or "off"; false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);

void Log(LogLevel level, std::string_view message);
void Logf(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));

#define PV_LOG_DEBUG(...) ::pawvane::Logf(::pawvane::LogLevel::Debug, __VA_ARGS__)
#define PV_LOG_INFO(...) ::pawvane::Logf(::pawvane::LogLevel::Info, __VA_ARGS__)
#define PV_LOG_WARN(...) ::pawvane::Logf(::pawvane::LogLevel::Warning, __VA_ARGS__)
#define PV_LOG_ERROR(...) ::pawvane::Logf(::pawvane::LogLevel::Error, __VA_ARGS__)

} // namespace pawvane
