#include "app_services.h"

#include "online/http_backend_client.h"
#include "online/http_games_service.h"
#include "scenes/scenes.h"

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
      resources_(options.assetsDir.empty() ? Resources::DefaultAssetsDir() : options.assetsDir,
                 Resources::DefaultGeneratedDir()) {
    prefs_ = std::make_unique<PreferenceStore>(PrivateDataDir(options.dataDir));
    clock_ = std::make_unique<UnbiasedClock>(systemClock_, prefs_.get());
    device_ =
        std::make_unique<DesktopDevice>(options.dataDir, options.developmentRun, !options.offline);
    if (!options.offline)
        online_ = std::make_unique<OnlineServices>(options.backendUrl, options.dataDir, *prefs_,
                                                   *device_);
    EngineServices services;
    services.resources = &resources_;
    services.prefs = prefs_.get();
    services.clock = clock_.get();
    services.device = device_.get();
    if (online_) {
        services.backend = &online_->backend();
        services.games = &online_->games();
    }
    engine_ = std::make_unique<Engine>(services, seed_);
    if (online_) online_->Attach(*engine_);
    RegisterScenes(*engine_);
    engine_->LoadScene(0);
}

AppServices::~AppServices() {
    if (online_) online_->SendBeforeQuit();
}

} // namespace pawvane
