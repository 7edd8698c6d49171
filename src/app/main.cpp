// pawvane: the game. Headless (tests, demos, machines without a display) or in a window.
#include "app_options.h"
#include "autoplay.h"
#include "headless_app.h"

#include <cstdio>
#include <exception>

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
        if (parsed.options->autoplay) return pawvane::RunAutoplay(*parsed.options);
        return pawvane::RunHeadless(*parsed.options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pawvane: %s\n", e.what());
        return 1;
    }
}
