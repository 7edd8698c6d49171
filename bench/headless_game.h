// A headless game over a fresh data folder, booted (the profile's lists made, the in-run
// tutorial marked done), for the benchmarks that play a scene frame by frame: the run's
// (bench/run, bench/window) and the lobby's (bench/lobby).
#pragma once

#include "app/app_services.h"
#include "app/headless_app.h"
#include "data/data_manager.h"
#include "platform/headless_systems.h"
#include "platform/preference_store.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace pawvane::bench {

inline constexpr double kFrame = kHeadlessFrameSeconds;

struct HeadlessGame {
    std::filesystem::path dir;
    std::unique_ptr<AppServices> app;
    std::unique_ptr<HeadlessSystems> systems;

    // `backendUrl` empty: offline, no backend at all.
    explicit HeadlessGame(const std::string& backendUrl = {}) {
        dir = std::filesystem::temp_directory_path() /
              ("pawvane-bench-" + std::to_string(::getpid()) + "-" + std::to_string(Next()));
        AppOptions options;
        options.dataDir = dir;
        options.seed = 42;
        options.backendUrl = backendUrl;
        options.offline = backendUrl.empty();
        app = std::make_unique<AppServices>(options);
        systems = std::make_unique<HeadlessSystems>(engine());
        Tick(1);
        DataManager::instance->LocalInitData();
        engine().prefs().SetBool("InagmeTuto", true);
    }
    ~HeadlessGame() {
        systems.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine& engine() { return app->engine(); }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            engine().Tick(kFrame);
    }
    static int Next() {
        static int n = 0;
        return n++;
    }
};

// Ticks frames of `game` (sleeping a little between them, for a local server's replies) until
// `done`, or throws after `seconds` of wall time.
template <class F> void TickUntil(HeadlessGame& game, F&& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("timed out");
        game.Tick(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

} // namespace pawvane::bench
