#include "headless_app.h"

#include "online/http_backend_client.h"
#include "online/http_games_service.h"
#include "online_services.h"
#include "platform/desktop_device.h"
#include "platform/engine.h"
#include "platform/headless_systems.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/system_clock.h"
#include "platform/unbiased_clock.h"
#include "scenes/scenes.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>

namespace pawvane {
namespace {

// The headless loop runs at the game's usual frame rate in game time; determinism needs a fixed
// frame time, and 60 fps is what the window aims for too.
constexpr double kFrameSeconds = 1.0 / 60.0;

uint64_t DrawSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

} // namespace

int RunHeadless(const AppOptions& options) {
    Resources resources(options.assetsDir.empty() ? Resources::DefaultAssetsDir()
                                                  : options.assetsDir);
    const uint64_t seed = options.seed ? options.seed : DrawSeed();
    // The player's folder holds the store and its key: only the player may look inside.
    std::filesystem::create_directories(options.dataDir);
    std::filesystem::permissions(options.dataDir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    PreferenceStore prefs(options.dataDir);
    RealSystemClock systemClock;
    UnbiasedClock clock(systemClock, &prefs);
    DesktopDevice device(options.dataDir, options.developmentRun, !options.offline);
    std::unique_ptr<OnlineServices> online;
    if (!options.offline)
        online =
            std::make_unique<OnlineServices>(options.backendUrl, options.dataDir, prefs, device);
    EngineServices services;
    services.resources = &resources;
    services.prefs = &prefs;
    services.clock = &clock;
    services.device = &device;
    if (online) {
        services.backend = &online->backend();
        services.games = &online->games();
    }
    Engine engine(services, seed);
    if (online) online->Attach(engine); // `online` outlives the engine: no detach needed
    HeadlessSystems systems(engine);
    RegisterScenes(engine);
    engine.LoadScene(0);

    std::printf("pawvane headless: seed %" PRIu64 ", %.0f s of game time\n", seed, options.seconds);
    const int64_t frames = static_cast<int64_t>(std::llround(options.seconds / kFrameSeconds));
    int64_t nextReport = 1;
    for (int64_t f = 0; f < frames && !engine.quitRequested(); ++f) {
        engine.Tick(kFrameSeconds);
        if (engine.time.time + kDueTolerance >= static_cast<double>(nextReport)) {
            std::printf("t=%" PRId64 "s frame=%" PRId64 " scene=%s objects=%zu\n", nextReport,
                        engine.time.frameCount, engine.activeSceneName().c_str(),
                        engine.objectCount());
            ++nextReport;
        }
    }
    engine.Quit();
    return 0;
}

} // namespace pawvane
