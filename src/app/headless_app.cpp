#include "headless_app.h"

#include "scenes/scenes.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>

namespace pawvane {
namespace {

uint64_t DrawSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

// The player's folder holds the store and its key: only the player may look inside.
const std::filesystem::path& PrepareDataDir(const AppOptions& options) {
    std::filesystem::create_directories(options.dataDir);
    std::filesystem::permissions(options.dataDir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    return options.dataDir;
}

EngineServices Services(Resources& resources, PreferenceStore& prefs, UnbiasedClock& clock,
                        Device& device) {
    EngineServices services;
    services.resources = &resources;
    services.prefs = &prefs;
    services.clock = &clock;
    services.device = &device;
    return services;
}

} // namespace

HeadlessGame::HeadlessGame(const AppOptions& options)
    : resources(options.assetsDir.empty() ? Resources::DefaultAssetsDir() : options.assetsDir),
      seed(options.seed ? options.seed : DrawSeed()), prefs(PrepareDataDir(options)),
      clock(systemClock, &prefs),
      device(options.dataDir, options.developmentRun, /*networkReachable=*/true),
      engine(Services(resources, prefs, clock, device), seed), systems(engine) {
    RegisterScenes(engine);
    engine.LoadScene(0);
}

int RunHeadless(const AppOptions& options) {
    HeadlessGame game(options);
    Engine& engine = game.engine;
    std::printf("pawvane headless: seed %" PRIu64 ", %.0f s of game time\n", game.seed,
                options.seconds);
    const int64_t frames =
        static_cast<int64_t>(std::llround(options.seconds / kHeadlessFrameSeconds));
    int64_t nextReport = 1;
    for (int64_t f = 0; f < frames && !engine.quitRequested(); ++f) {
        engine.Tick(kHeadlessFrameSeconds);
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
