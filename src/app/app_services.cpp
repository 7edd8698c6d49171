/*
 * Builds what a game loop runs on in one constructor whose order matters: assets checked, data
 * folder opened and closed to others, then store, clocks, device, analytics and online services,
 * and last the engine that borrows them through raw pointers. The recorder's callback keeps a
 * journal and passes it on as a possible new best. Offline, online_ stays null and its uses are
 * guarded. The destructor finishes the recorder before the last sending, while the members still
 * live.
 */
#include "app_services.h"

#include "best_run_sender.h"
#include "online/http_backend_client.h"
#include "online/http_games_service.h"
#include "platform/data_folder.h"
#include "platform/house_ads.h"
#include "platform/startup_error.h"
#include "scenes/scenes.h"

#include <filesystem>
#include <random>

namespace pawvane {
namespace {

constexpr const char* kRunsFolder = "runs";

// Two 32-bit draws fill the halves of the seed; the cast comes before the shift, since a 32-bit
// value cannot be shifted by 32.
uint64_t DrawSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

std::filesystem::path PrivateDataDir(const std::filesystem::path& dir) {
    OpenDataFolder(dir);
    // The player's folder holds the store and its key: only the player may look inside. A
    // folder the player owns is made so; one of someone else's that we may write is left be.
    std::error_code ec;
    // Given an error code the call does not throw, so a refused change does not stop the start.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    return dir;
}

// Without its tables and texts the game would start as a screen of raw text keys: stop first.
void CheckAssets(const Resources& resources) {
    const std::filesystem::path& root = resources.root();
    std::error_code ec;
    for (const char* essential : {"localization.csv", "tables", "Levels"}) {
        // With ec an error reads as false, so a path that cannot be looked at is reported as
        // missing instead of raising a filesystem exception.
        if (std::filesystem::exists(root / essential, ec)) continue;
        throw StartupError(root / essential,
                           "Pawvane cannot find its assets: " + (root / essential).string() +
                               " is missing, so the game has no tables, levels or texts.",
                           "Start the game from its build folder, or give the assets folder of "
                           "the game's source with --assets DIR (or PAWVANE_ASSETS).");
    }
}

} // namespace

AppServices::AppServices(const AppOptions& options, GameClocks clocks)
    : seed_(options.seed ? options.seed : DrawSeed()),
      resources_(options.assetsDir.empty() ? Resources::DefaultAssetsDir() : options.assetsDir,
                 Resources::DefaultGeneratedDir()),
      journals_(options.dataDir / kRunsFolder) {
    CheckAssets(resources_);
    prefs_ = std::make_unique<PreferenceStore>(PrivateDataDir(options.dataDir));
    kept_ = prefs_->kept();
    if (clocks == GameClocks::Frames) frameClock_ = std::make_unique<GameTimeClock>(systemClock_);
    // The cast gives both branches a common base, so this refers to the chosen clock and copies
    // nothing.
    const SystemClock& gameClock =
        frameClock_ ? static_cast<const SystemClock&>(*frameClock_) : systemClock_;
    clock_ = std::make_unique<UnbiasedClock>(gameClock, prefs_.get());
    device_ =
        std::make_unique<DesktopDevice>(options.dataDir, options.developmentRun, !options.offline);
    analytics_ = std::make_unique<AnalyticsJournal>(options.dataDir);
    if (!options.offline) {
        online_ = std::make_unique<OnlineServices>(options.backendUrl, options.dataDir, *prefs_,
                                                   *device_);
        if (online_->kept()) kept_.push_back(*online_->kept());
        online_->UploadAnalytics(*analytics_);
    }
    EngineServices services;
    services.resources = &resources_;
    services.prefs = prefs_.get();
    services.clock = clock_.get();
    services.device = device_.get();
    services.analytics = analytics_.get();
    if (online_) {
        services.backend = &online_->backend();
        services.games = &online_->games();
        services.ads = online_->ads().networks();
    }
    engine_ = std::make_unique<Engine>(services, seed_);
    // UnbiasedClock needed this clock before there was an engine, so it is tied to the engine's
    // time only now, before a scene loads.
    if (frameClock_) frameClock_->Follow(engine_->time);
    recorder_ = std::make_unique<RunRecorder>(*engine_, seed_, [this](RunJournal&& j) {
        // Not moved, because the next call still needs j.
        journals_.Keep(j);
        SendIfNewBest(j);
    });
    if (online_) online_->Attach(*engine_);
    RegisterScenes(*engine_);
    engine_->LoadScene(0);
}

AppServices::~AppServices() {
    recorder_->Finish(); // a run cut short by the quit is kept as it stands
    if (online_) online_->SendBeforeQuit();
}

} // namespace pawvane
