// What both game loops (headless and windowed) run on: the assets, the player's store and its
// clocks, the desktop device, and the engine built over them with the game's scenes.
#pragma once

#include "app_options.h"
#include "platform/desktop_device.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/system_clock.h"
#include "platform/unbiased_clock.h"

#include <cstdint>
#include <memory>

namespace pawvane {

class AppServices {
public:
    explicit AppServices(const AppOptions& options);

    uint64_t seed() const { return seed_; }
    Engine& engine() { return *engine_; }

private:
    uint64_t seed_;
    Resources resources_;
    std::unique_ptr<PreferenceStore> prefs_;
    RealSystemClock systemClock_;
    std::unique_ptr<UnbiasedClock> clock_;
    std::unique_ptr<DesktopDevice> device_;
    std::unique_ptr<Engine> engine_;
};

} // namespace pawvane
