// Runs the pawvane executable with arguments; returns its exit status and what it printed
// (standard output, and standard error too when withErrors). `environment` is put before the
// command as the shell takes settings for it ("NAME=value ").
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <utility>

namespace pawvane {

inline std::pair<int, std::string> RunGame(const std::string& args, bool withErrors = true,
                                           const std::string& environment = {}) {
    std::string out;
    const std::string command =
        environment + PAWVANE_EXE + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, out};
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

} // namespace pawvane
