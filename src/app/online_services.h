// The app's connection to the backend: our server at --backend URL, or, when none is given, one
// started inside the game on loopback over a SQLite file in the player's data folder, so that a
// fresh machine plays online out of the box. Owns the backend and games-service clients and
// hands them to the engine, which delivers their replies in its frames. The rewarded videos are
// our own house ads, which need the network as the ad networks do: offline there are none.
#pragma once

#include "platform/data_folder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pawvane {

class AnalyticsJournal;
class AnalyticsUploader;
class Device;
class Engine;
class HttpBackendClient;
class HttpGamesService;
class HouseAds;
class PreferenceStore;
namespace server {
class EmbeddedServer;
}

class OnlineServices {
public:
    // `backendUrl` empty: start the embedded server, first moving a damaged database of it aside
    // (kept()). Throws StartupError when the embedded server cannot start.
    OnlineServices(const std::string& backendUrl, const std::filesystem::path& dataDir,
                   PreferenceStore& prefs, const Device& device);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    HttpBackendClient& backend() { return *backend_; }
    HttpGamesService& games() { return *games_; }
    // The rewarded videos: our own house ads, behind all four networks.
    HouseAds& ads() { return *ads_; }
    const std::string& url() const { return url_; }
    // The embedded server's database, moved aside because it was damaged; unset when sound.
    const std::optional<KeptFiles>& kept() const { return kept_; }
    // Uploads the journal's events to the backend from the next Attach on; `journal` must
    // outlive these services.
    void UploadAnalytics(AnalyticsJournal& journal);
    AnalyticsUploader* analyticsUploader() { return uploader_.get(); }
    // Delivery of replies in the engine's frames; Detach before the engine goes.
    void Attach(Engine& engine);
    void Detach(Engine& engine);
    // The quit path, after Engine::Quit: sends what the last frames asked for (the quit's save)
    // within kQuitSeconds in all, then delivers the replies while the game's objects still
    // exist, so a save that did not arrive stays marked for the next start. Returns whether
    // everything was sent.
    bool SendBeforeQuit();
    static constexpr double kQuitSeconds = 3;

private:
    std::unique_ptr<server::EmbeddedServer> embedded_;
    std::unique_ptr<HttpBackendClient> backend_;
    std::unique_ptr<HttpGamesService> games_;
    std::unique_ptr<HouseAds> ads_;
    std::unique_ptr<AnalyticsUploader> uploader_;
    std::string url_;
    std::optional<KeptFiles> kept_;
};

} // namespace pawvane
