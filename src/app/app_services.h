// What both game loops (headless and windowed) run on: the assets, the player's store and its
// clocks, the desktop device, the backend (unless offline), and the engine built over them with
// the game's scenes registered and the boot scene loading.
#pragma once

#include "app_options.h"
#include "journal/journal_folder.h"
#include "journal/run_recorder.h"
#include "online_services.h"
#include "platform/data_folder.h"
#include "platform/desktop_device.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/system_clock.h"
#include "platform/unbiased_clock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pawvane {

class AppServices {
public:
    // Throws StartupError, in words for the player, when the assets or the data folder cannot be
    // used.
    explicit AppServices(const AppOptions& options);
    // The quit path (see OnlineServices::SendBeforeQuit): the loops have called Engine::Quit.
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    uint64_t seed() const { return seed_; }
    Engine& engine() { return *engine_; }
    OnlineServices* online() { return online_.get(); } // null when offline
    const JournalFolder& journals() const { return journals_; }
    // Files of the data folder that could not be read and were moved aside before a fresh
    // start: the player must be told (the log has it; the window shows it).
    const std::vector<KeptFiles>& kept() const { return kept_; }

private:
    uint64_t seed_;
    Resources resources_;
    std::unique_ptr<PreferenceStore> prefs_;
    RealSystemClock systemClock_;
    std::unique_ptr<UnbiasedClock> clock_;
    std::unique_ptr<DesktopDevice> device_;
    std::unique_ptr<OnlineServices> online_; // outlives the engine: no detach needed
    std::unique_ptr<Engine> engine_;
    // Every run goes into the data folder's runs/ (after the engine: it goes first).
    JournalFolder journals_;
    std::unique_ptr<RunRecorder> recorder_;
    std::vector<KeptFiles> kept_;
};

} // namespace pawvane
