// A problem with the player's files or the game's own that stops the game from starting, told in
// words a player can act on: which file, what is wrong, and what to do about it. what() holds
// all three, one sentence each, for the terminal; the window shows them on a message screen.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace pawvane {

class StartupError : public std::runtime_error {
public:
    StartupError(std::filesystem::path file, std::string problem, std::string advice)
        : std::runtime_error(problem + "\n" + advice), file_(std::move(file)),
          problem_(std::move(problem)), advice_(std::move(advice)) {}

    const std::filesystem::path& file() const { return file_; }
    const std::string& problem() const { return problem_; } // "… names the file …"
    const std::string& advice() const { return advice_; }

private:
    std::filesystem::path file_;
    std::string problem_;
    std::string advice_;
};

} // namespace pawvane
