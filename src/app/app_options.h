// Command-line options of the pawvane executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pawvane {

struct AppOptions {
    bool headless = false;
    double seconds = 10;           // game seconds a headless run lasts
    std::filesystem::path dataDir; // the player's data folder
    std::filesystem::path assetsDir;
    uint64_t seed = 0;           // 0: a seed drawn at start
    std::string backendUrl;      // empty: the embedded server on loopback
    bool offline = false;        // no backend at all: the network reads as unreachable
    bool developmentRun = false; // the editor-like mode some boot paths take
    bool autoplay = false;       // the bot plays boot, tutorial, a run and back (headless)
    int runs = 1;                // autoplay: runs in a row, each from the lobby's Start
    bool help = false;
    std::filesystem::path replay; // a run journal to play again instead of the game
    // Windowed only: after `screenshotAfter` seconds of game time, write the frame to this PNG
    // and quit.
    std::filesystem::path screenshot;
    double screenshotAfter = 1;
    bool batterySaver = false;  // 30 frames per second instead of 60
    bool reducedMotion = false; // windowed: no camera shake on a hit
};

struct ParsedOptions {
    std::optional<AppOptions> options;
    std::string error; // set when options is empty
};

// Parses argv[1..]. Unknown options and bad values are errors with a message that names them.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args);
std::string AppUsage();
// $XDG_DATA_HOME/pawvane, or ~/.local/share/pawvane.
std::filesystem::path DefaultDataDir();
// Whether a window can be opened: a display (X11 or Wayland), or an SDL video driver that needs
// none (SDL_VIDEODRIVER=offscreen).
bool HasDisplay();

} // namespace pawvane
