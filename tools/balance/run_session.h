// A fresh offline game for one measured run: the game's own services over a data folder of its
// own (made in the temporary folder, removed afterwards), booted to a profile whose in-run
// tutorial is done, then the run scene on a chosen map with one cat in the relay, stepped at the
// headless app's frame time.
#pragma once

#include "app/app_services.h"
#include "platform/headless_systems.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace pawvane {

class RunSession {
public:
    explicit RunSession(uint64_t seed);
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    Engine& engine() { return app_->engine(); }
    // Loads the run scene on `map` with `cat` alone in the relay and steps until the track has
    // started the run; false if it never did.
    bool StartRun(int map, int cat);
    void Step();

private:
    std::filesystem::path dir_;
    std::unique_ptr<AppServices> app_;
    std::unique_ptr<HeadlessSystems> systems_;
};

} // namespace pawvane
