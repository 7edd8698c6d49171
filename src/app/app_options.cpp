/*
 * Turns the command line into an AppOptions value, or into an error text with no options.
 * ParseAppOptions reads the arguments once from left to right over the defaults: a repeated option
 * overwrites its earlier value, and the first bad argument ends the parse. Rules that tie two
 * options together use flags for what was given, so those options may come in either order. The
 * environment supplies the default data folder and tells whether a display is configured.
 */
#include "app_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pawvane {
namespace {

// Game seconds an autoplay session may take at most: a long run on every map with time to spare.
constexpr double kAutoplaySeconds = 1800;

// The end pointer must reach the terminator, so "10s" fails. strtod turns "1e999" into infinity
// and also reads "nan" and "inf"; isfinite refuses all three. `out` is written even on failure, so
// callers must not use it then.
bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

// A whole number of type T, all of the text.
template <class T> bool ParseWhole(const std::string& text, T& out) {
    // Stricter than strtod: no leading space or plus sign, and a value that does not fit T is an
    // error instead of being clamped. Comparing `p` with the end refuses "12x".
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

} // namespace

// The defaults are written out by hand here; the 1800 has to follow kAutoplaySeconds when that
// changes.
std::string AppUsage() {
    return "Usage: pawvane [options]\n"
           "  --headless         run without a window, as fast as possible, no one playing:\n"
           "                     taps through the first start (the story), then says what the\n"
           "                     game waits for; a line per scene and a summary at the end\n"
           "  --seconds S        game seconds a headless run lasts (default 10)\n"
           "  --data-dir DIR     the player's data folder (default: $XDG_DATA_HOME/pawvane)\n"
           "  --assets DIR       the game's assets folder (default: found beside the program)\n"
           "  --seed N           random seed of the run (default: drawn at start)\n"
           "  --backend URL      our game server (default: one started inside the game on\n"
           "                     loopback, keeping its data in the data folder)\n"
           "  --offline          play without a backend\n"
           "  --dev              development run (editor-like boot; N warps to the next map)\n"
           "  --autoplay         the bot plays the tutorial (on a fresh profile) and a run, then\n"
           "                     prints a summary; --seconds caps its game time (default 1800\n"
           "                     a run)\n"
           "  --runs N           with --autoplay: N runs in a row, a summary line each and a "
           "total\n"
           "  --replay FILE      play a run journal again (the data folder's runs/ keeps the last\n"
           "                     20 runs and best.pvj): headless, print its summary and the hash\n"
           "                     of its final state; in a window, show it with pause, x2 and x8\n"
           "                     (Space pauses, Right and Left play faster and slower)\n"
           "  --screenshot FILE  windowed: write the frame after --after seconds to a PNG, then "
           "quit\n"
           "  --after S          game seconds before the screenshot (default 1)\n"
           "  --battery          windowed: cap the frame rate at 30 (kept as the setting)\n"
           "  --reduced-motion   windowed: no camera shake when the cat is hit\n"
           "  --help             show this text\n";
}

// An empty variable counts as unset. With HOME=/home/cat and no XDG_DATA_HOME the result is
// /home/cat/.local/share/pawvane. The folder is only named here, not created.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pawvane";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "pawvane";
    return std::filesystem::current_path() / "pawvane-data";
}

// Looks at the environment only and connects to nothing, so true means a display is configured,
// not that a window can be opened.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// Expects the arguments without the program name, since the loop starts at index 0 and would
// refuse that name as an unknown option.
ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
    AppOptions o;
    o.dataDir = DefaultDataDir();
    // Tells a length the user chose from a default, so that --autoplay does not overwrite it.
    bool secondsGiven = false;
    bool runsGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. It takes whatever stands there, which lets the "-1" of "--seconds -1" reach the
        // range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later on still gives an error instead
            // of the help.
            o.help = true;
        } else if (a == "--backend") {
            // rfind with position 0 is a starts-with test; the rest of the URL is not examined.
            if (!value(v) || (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0))
                return {std::nullopt, "--backend needs an http:// or https:// URL"};
            o.backendUrl = v;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--dev") {
            o.developmentRun = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
            o.headless = true;
            if (!secondsGiven) o.seconds = kAutoplaySeconds;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            // Parsed straight into the options, which is harmless on failure because they are then
            // dropped as a whole.
            if (!value(v) || !ParseDouble(v, o.seconds) || o.seconds < 0)
                return {std::nullopt, "--seconds needs a number of seconds, 0 or more"};
            secondsGiven = true;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return {std::nullopt, "--data-dir needs a folder"};
            o.dataDir = v;
        } else if (a == "--assets") {
            if (!value(v) || v.empty()) return {std::nullopt, "--assets needs a folder"};
            o.assetsDir = v;
        } else if (a == "--seed") {
            if (!value(v) || !ParseWhole(v, o.seed))
                return {std::nullopt, "--seed needs a whole number"};
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return {std::nullopt, "--replay needs a journal file"};
            o.replay = v;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return {std::nullopt, "--screenshot needs a file name"};
            o.screenshot = v;
        } else if (a == "--after") {
            if (!value(v) || !ParseDouble(v, o.screenshotAfter) || o.screenshotAfter < 0)
                return {std::nullopt, "--after needs a number of seconds, 0 or more"};
        } else if (a == "--runs") {
            if (!value(v) || !ParseWhole(v, o.runs) || o.runs < 1)
                return {std::nullopt, "--runs needs a whole number of runs, 1 or more"};
            runsGiven = true;
        } else if (a == "--battery") {
            o.batterySaver = true;
        } else if (a == "--reduced-motion") {
            o.reducedMotion = true;
        } else {
            return {std::nullopt, "unknown option '" + a + "'"};
        }
    }
    // Checked after the loop so that --runs may stand before --autoplay. The time is settled here
    // for the same reason: --autoplay --runs 3 gives 1800 * 3 = 5400 seconds, while an explicit
    // --seconds 600 stays 600 for all three runs.
    if (runsGiven && !o.autoplay) return {std::nullopt, "--runs goes with --autoplay"};
    // Each run has the time a single session has.
    if (o.autoplay && !secondsGiven) o.seconds = kAutoplaySeconds * o.runs;
    return {o, {}};
}

} // namespace pawvane
