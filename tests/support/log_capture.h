// Keeps what is logged while it lives, off the console, and puts the previous sink back however
// the test ends: a failed assertion must not leave later tests logging into a dead capture or
// into silence. Tests that expect failures to be logged (and only logged) read lines().
#pragma once

#include "platform/log.h"

#include <string>
#include <string_view>
#include <vector>

namespace pawvane::testing {

class LogCapture {
public:
    LogCapture() : previous_(SetLogSink(&Keep)) { Lines().clear(); }
    ~LogCapture() { SetLogSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return Lines(); }

private:
    // The sink is a plain function pointer, so what it keeps lives outside the object.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Keep(LogLevel, std::string_view message) { Lines().emplace_back(message); }

    LogSink previous_;
};

} // namespace pawvane::testing
