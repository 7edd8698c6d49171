/*
 * Settles on one server address, starting an embedded server when none is given, and builds the
 * clients that talk to it. The engine then runs those clients as systems between Attach and
 * Detach, which is how replies reach the game during play. At the quit, SendBeforeQuit drains the
 * request queues and delivers the last replies by hand. The embedded server has to outlive the
 * clients, so it is started before them and released after them.
 */
#include "online_services.h"

#include "embedded_server.h"
#include "online/analytics_uploader.h"
#include "online/games_local_player.h"
#include "online/http_backend_client.h"
#include "online/http_games_service.h"
#include "platform/data_folder.h"
#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/startup_error.h"
#include "worker_program.h"

namespace pawvane {

OnlineServices::OnlineServices(const std::string& backendUrl, const std::filesystem::path& dataDir,
                               PreferenceStore& prefs, const Device& device) {
    url_ = backendUrl;
    if (url_.empty()) {
        const std::filesystem::path db = dataDir / "server.db";
        // Checked before the server opens the file, as the damaged one must be out of the way for
        // a fresh database to be made at the same path.
        if (const std::optional<std::string> why = DamageOfDatabase(db)) {
            // The -wal and -shm files belong to the SQLite database beside them, so they move with
            // it: an old write-ahead log must not be paired with a new database.
            kept_ = KeepAside(dataDir, {"server.db", "server.db-wal", "server.db-shm"},
                              "The game's own server data server.db in " + dataDir.string() +
                                  " is damaged (" + *why + ").",
                              "Your saved game is not in it (that is prefs.db, which stays): "
                              "the game's server starts afresh and the game signs in to it "
                              "anew.");
            PV_LOG_WARN("backend: %s", kept_->Describe().c_str());
        }
        try {
            // A player's first start creates an account: its Argon2id hash's 64 MiB stay in
            // pawvane-pwhash, out of the game's own size.
            server::ServerSettings settings;
            // An empty result is not an error: the server still starts and does the hashing in
            // this process.
            settings.hashWorker = server::FindWorkerProgram("pawvane-pwhash");
            if (settings.hashWorker.empty())
                PV_LOG_INFO(
                    "backend: no pawvane-pwhash; the game's server hashes passwords itself");
            embedded_ = std::make_unique<server::EmbeddedServer>(db, std::move(settings));
        } catch (const std::exception& e) {
            // Any standard exception from the start becomes a StartupError, which carries the
            // problem and the advice separately for whoever shows it.
            throw StartupError(db,
                               "Pawvane cannot start its own server over " + db.string() + ": " +
                                   e.what() + ".",
                               "Start the game with --offline to play without it, or with "
                               "--backend URL to use a running pawvane-server.");
        }
        // The embedded server's address is known only once it runs, so the clients, which take
        // their base URL from here, are built afterwards.
        url_ = embedded_->url();
        PV_LOG_INFO("backend: embedded server at %s", url_.c_str());
    }
    HttpClientOptions options;
    options.baseUrl = url_;
    backend_ = std::make_unique<HttpBackendClient>(options, &device);
    games_ =
        std::make_unique<HttpGamesService>(options, &device, LoadOrCreateGamesLocalPlayer(prefs));
    ads_ = std::make_unique<HouseAds>();
    ads_->UseTickets(games_.get());
}

// Clients first: their workers may still be talking to the embedded server.
OnlineServices::~OnlineServices() {
    games_.reset();
    backend_.reset();
    embedded_.reset();
}

// Only creates the uploader; Attach registers it. Call this while detached, because a second call
// destroys the earlier uploader, which an attached engine would still refer to.
void OnlineServices::UploadAnalytics(AnalyticsJournal& journal) {
    uploader_ = std::make_unique<AnalyticsUploader>(journal, *backend_);
}

void OnlineServices::Attach(Engine& engine) {
    engine.AddSystem(*backend_);
    engine.AddSystem(*games_);
    engine.AddSystem(*ads_);
    if (uploader_) engine.AddSystem(*uploader_); // after the backend: its replies come first
    games_->KeepSessionIn(&engine.prefs());
}

// Undoes Attach in reverse. The games service lets go of the engine's preferences first, so it
// keeps no pointer to them once the engine is gone.
void OnlineServices::Detach(Engine& engine) {
    games_->KeepSessionIn(nullptr);
    if (uploader_) engine.RemoveSystem(*uploader_);
    engine.RemoveSystem(*ads_);
    engine.RemoveSystem(*games_);
    engine.RemoveSystem(*backend_);
}

bool OnlineServices::SendBeforeQuit() {
    // One deadline for both queues: their workers send side by side.
    const auto deadline = HttpRequestQueue::Clock::now() +
                          std::chrono::duration_cast<HttpRequestQueue::Clock::duration>(
                              std::chrono::duration<double>(kQuitSeconds));
    // Both queues are finished before the results are combined; joining the calls with && would
    // skip the second when the first fails. If the backend takes 2 of the 3 seconds, the games
    // service has 1 left.
    const bool backendSent = backend_->Finish(deadline);
    const bool gamesSent = games_->Finish(deadline);
    // Delivered even after a failed send, since the game's objects must hear of failures as well
    // as successes.
    backend_->DeliverReplies();
    games_->DeliverReplies();
    if (!backendSent || !gamesSent)
        PV_LOG_WARN("backend: not everything reached the server before the game closed; the "
                    "next start sends the local profile");
    return backendSent && gamesSent;
}

} // namespace pawvane
