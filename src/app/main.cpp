// pawvane: the game. Headless (tests, demos, machines without a display) or in a window.
#include "app_options.h"
#include "autoplay.h"
#include "headless_app.h"
#include "platform/startup_error.h"
#include "replay_app.h"
#ifdef PAWVANE_HAS_WINDOW
#include "window_app.h"
#endif

#include <cstdio>
#include <exception>

namespace {

int Run(const pawvane::AppOptions& options) {
    if (options.autoplay) return pawvane::RunAutoplay(options);
    if (!options.replay.empty()) {
#ifdef PAWVANE_HAS_WINDOW
        if (!options.headless && (pawvane::HasDisplay() || !options.screenshot.empty()))
            return pawvane::RunWindowedReplay(options);
#endif
        return pawvane::RunReplayHeadless(options);
    }
#ifdef PAWVANE_HAS_WINDOW
    if (!options.headless && (pawvane::HasDisplay() || !options.screenshot.empty())) {
        try {
            return pawvane::RunWindowed(options);
        } catch (const pawvane::StartupError&) {
            throw; // the same files would stop a headless game too
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pawvane: %s\n", e.what());
            // A picture cannot be taken without a window; a game can still run headless.
            if (!options.screenshot.empty()) return 1;
            std::fprintf(stderr, "pawvane: running headless instead\n");
        }
    }
#else
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "pawvane: this build has no window (PAWVANE_RENDER=OFF)\n");
        return 1;
    }
#endif
    return pawvane::RunHeadless(options);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    pawvane::ParsedOptions parsed = pawvane::ParseAppOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "pawvane: %s\n%s", parsed.error.c_str(), pawvane::AppUsage().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(pawvane::AppUsage().c_str(), stdout);
        return 0;
    }
    try {
        return Run(*parsed.options);
    } catch (const pawvane::StartupError& e) {
        std::fprintf(stderr, "%s\n", e.what()); // already in words for the player
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pawvane: %s\n", e.what());
        return 1;
    }
}
