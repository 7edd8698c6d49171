// What both game loops (headless and windowed) run on: the assets, the player's store and its
// clocks, the desktop device, the backend (unless offline), and the engine built over them with
// the game's scenes registered and the boot scene loading.
#pragma once

#include "app_options.h"
#include "journal/journal_folder.h"
#include "journal/run_recorder.h"
#include "online_services.h"
#include "platform/analytics_journal.h"
#include "platform/data_folder.h"
#include "platform/desktop_device.h"
#include "platform/engine.h"
#include "platform/game_time_clock.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/system_clock.h"
#include "platform/unbiased_clock.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pawvane {

// What drives the clocks the game reads dates from: the device's own, in a window where a player
// lives through the session; the frames, in a headless loop that runs as fast as the machine
// lets it, so that its result never depends on how loaded the machine was (see GameTimeClock).
enum class GameClocks { Device, Frames };

class AppServices {
public:
    // Throws StartupError, in words for the player, when the assets or the data folder cannot be
    // used.
    explicit AppServices(const AppOptions& options, GameClocks clocks = GameClocks::Frames);
    // The quit path (see OnlineServices::SendBeforeQuit): the loops have called Engine::Quit.
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    uint64_t seed() const { return seed_; }
    Engine& engine() { return *engine_; }
    OnlineServices* online() { return online_.get(); } // null when offline
    AnalyticsJournal& analytics() { return *analytics_; }
    const JournalFolder& journals() const { return journals_; }
    // Files of the data folder that could not be read and were moved aside before a fresh
    // start: the player must be told (the log has it; the window shows it).
    const std::vector<KeptFiles>& kept() const { return kept_; }

private:
    uint64_t seed_;
    Resources resources_;
    std::unique_ptr<PreferenceStore> prefs_;
    RealSystemClock systemClock_;
    std::unique_ptr<GameTimeClock> frameClock_; // GameClocks::Frames only
    std::unique_ptr<UnbiasedClock> clock_;
    std::unique_ptr<DesktopDevice> device_;
    // Kept offline too: the events wait in the data folder until a start that is online.
    std::unique_ptr<AnalyticsJournal> analytics_;
    std::unique_ptr<OnlineServices> online_; // outlives the engine: no detach needed
    std::unique_ptr<Engine> engine_;
    // Every run goes into the data folder's runs/ (after the engine: it goes first).
    JournalFolder journals_;
    std::unique_ptr<RunRecorder> recorder_;
    std::vector<KeptFiles> kept_;
};

} // namespace pawvane
