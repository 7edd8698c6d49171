#include "app_services.h"

#include <filesystem>
#include <random>

namespace pawvane {
namespace {

uint64_t DrawSeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

std::filesystem::path PrivateDataDir(const std::filesystem::path& dir) {
    // The player's folder holds the store and its key: only the player may look inside.
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    return dir;
}

} // namespace

AppServices::AppServices(const AppOptions& options)
    : seed_(options.seed ? options.seed : DrawSeed()),
      resources_(options.assetsDir.empty() ? Resources::DefaultAssetsDir() : options.assetsDir) {
    prefs_ = std::make_unique<PreferenceStore>(PrivateDataDir(options.dataDir));
    clock_ = std::make_unique<UnbiasedClock>(systemClock_, prefs_.get());
    device_ = std::make_unique<DesktopDevice>(options.dataDir, options.developmentRun,
                                              /*networkReachable=*/true);
    EngineServices services;
    services.resources = &resources_;
    services.prefs = prefs_.get();
    services.clock = clock_.get();
    services.device = device_.get();
    engine_ = std::make_unique<Engine>(services, seed_);
    engine_->RegisterScene(0, "PreLoad", [](Engine&) {});
    engine_->LoadScene(0);
}

} // namespace pawvane
