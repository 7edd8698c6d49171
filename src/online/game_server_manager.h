// GameServerManager: the game's side of its backend service, reached as DataManager.GameServer
// in every scene (it lives on the boot scene's data object, as long as DataManager). It has two
// halves:
//   - sign-in (game_server_manager_sign_in.cpp): registration, authentication, the games-service
//     connect and the version mark, whose replies carry the boot sequence along (see
//     preloader_manger.h);
//   - the cloud save (game_server_manager.cpp): the set events that mirror the profile to the
//     backend, the downloads that restore it, and the merge rules that apply what comes back;
//   - the best score with the journal of its run (game_server_manager_scores.cpp).
//
// Every request goes through the engine's BackendClient and returns at once; its reply arrives
// later, on the main thread. Without a backend client (the offline game) every request answers
// with an error later in the same frame, as the client does without a network, so the boot's
// fallbacks carry it on. Replies that arrive after this object is gone are dropped. Uploads are
// fire-and-forget: an error is logged, nothing is queued or retried; the "unsent local changes"
// mark remembers that the backend is behind, and the next boot that finds it sends the local
// profile instead of taking the backend's older copy (ApplyUserData).
//
// The boot's restore decision reads the user record as the backend held it before this run wrote
// anything. A fresh profile uploads at once (the lobby's day check grants the free key and picks
// the package of the day), and the boot's fetch is sent only once its version check has answered:
// were those uploads let through, a slow check would have the fetch read them back, take them for
// a saved profile and mark both tutorials done for a new player (or, on a reinstall, read back a
// fresh profile written over the saved one). So from a version check until the record it leads to
// has answered, uploads are held: none is sent, the mark is set as for a failed one, and once the
// record is applied a whole save sends what they would have carried (a check that leads to no
// record ends the hold with the mark left set). A record fetched after this
// run's uploads went out may hold only what they wrote, and is never taken for a profile.
//
// Accounts: the user name is the account's identifier (this device's identifier, or the
// games-service player id); the password is this install's random secret (account_secret.h),
// never the identifier itself. A games-service connect proves the player with a one-time code of
// the service, and its reply is itself the sign-in to the linked account (such an account has no
// password to authenticate with).
//
// A list download can arrive before the boot has loaded the state lists (LocalInitData). It is
// then merged into the lists as they are (not yet loaded: empty, so its items are appended) and
// the merged lists are stored; LocalInitData later loads them from the store, grown to the tables'
// lengths. So nothing is lost and no list is touched before it exists.
#pragma once

#include "data/game_server_link.h"
#include "online/server_list_merge.h"
#include "platform/backend_client.h"
#include "platform/component.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawvane {

class DataManager;

class GameServerManager : public Component, public GameServerLink {
public:
    GameServerManager();
    ~GameServerManager() override;

    float ServerCount = 0; // boot progress 0..1 read by the preload bar
    // The row of DataManager::RankTestDataList that a sign-in marks as the player's own.
    static constexpr size_t kOwnTrialRankRow = 4;
    // The world leaderboard, which the ranking shows.
    static constexpr const char* kWorldBoard = "BestScore_World";

    // The manager that the data hub's GameServer field holds, or nullptr.
    static GameServerManager* OfDataManager();

    // ---- sign-in -------------------------------------------------------------------------------
    // Registers an account under `uId` (isGoogleUse: the games-service player id) or this
    // device's identifier, shown as `uName`. Refused (it exists already, say): authenticates
    // with the same identifier instead.
    void RegistaraCall(const std::string& uName, const std::string& uId, bool isGoogleUse);
    // Signs in with a user name and a password (AccountPassword()). Either way the boot goes on
    // with CallPreStory; a success also checks the version mark.
    void AuthenticationCall(const std::string& user, const std::string& pass);
    // The games-service connect with a one-time code of the service (an empty code: the service
    // gave none, which counts as a refused connect). The two callbacks are accepted and never
    // invoked.
    void RegistaerPlayerCall(const std::string& code, const std::string& Name,
                             std::function<void()> successCallback,
                             std::function<void()> failCallback);
    // Signed in (or not): the progress is complete; the preload, or on a first run the version
    // mark, the profile fetch and the story.
    void CallPreStory();
    // "SetServerCheck" with our version mark; whatever the reply, the user record is fetched.
    void SetServerVersion();
    // "GetServerCheck": the same mark fetches the user record, another one opens the update
    // notice and ends the boot there, none sends ours.
    void GetServerVersion();
    // The password of this install's accounts: its stored secret, made at the first need.
    std::string AccountPassword() const;

    // ---- uploads -------------------------------------------------------------------------------
    void SetUserData(int Level, int Gold, int Exp, int Jewel, int MapNum, int pID) override;
    void SetServerDataListAll() override;
    void SetKeyandCatDatas() override;
    void SetCatDatas() override;
    void SetMissionDatas() override;
    void SetDailyMissionDatas() override;
    void SetServerDataList(const ListDic& map) override;
    void SetServerDataList(const ListDic& map, const std::string& EKey, const std::string& EAttr);
    static ListDic listToDic(const std::vector<int>& Arr, std::string_view itemK);

    // ---- best score (game_server_manager_scores.cpp) -------------------------------------------
    // "BestScore_World" with the run that made it: its gold and keys and its journal (the
    // encoded bytes, sent as base64), which the server replays before it ranks the score. Sent
    // once; a refusal is logged with the server's reason.
    void SetBestScore_World(int score, int level, const std::string& uId, int gold, int keys,
                            std::span<const uint8_t> journal);

    // ---- backend scores and the ranking (game_server_manager_scores.cpp) ---------------------
    // The score events without a journal: the server keeps them only where it takes bare
    // scores (server/README.md). Their replies are logged.
    void FindFriendData(int pID);
    void SetBestScore(const std::string& country, int score, int level, const std::string& uId);
    void SetBestScore_World(int score, int level, const std::string& uId);
    void SetBestScore(int level, int score, const std::string& country, const std::string& uId,
                      const std::string& uName);
    void SetBestScore_World(int level, int score, const std::string& country,
                            const std::string& uId, const std::string& uName);
    // The player's best on the world board (not called back on an error or without an entry).
    void GetPlayerScore(std::function<void(int)> callback);
    // The top three of the world board and the player's own entry (`LevelNumber` is not sent).
    void GetLeadboardOnLevel(int LevelNumber,
                             std::function<void(std::vector<LeadboardPlayerData>)> callback);
    void GetRankPage(int offset, int count, RankPageCallback done) override;

    // ---- downloads -----------------------------------------------------------------------------
    void GetUserData() override;
    void GetServerDataListAll() override;
    void GetServerDataList() override;
    void GetServerDataList(const std::string& EKey, const std::string& DName,
                           const std::string& itemKey);

    // The end of a list download, with or without error: the boot may go on, a restored player
    // skips both tutorials, and full uploads resume.
    void SkipTutoAndStory();

    // ---- reply handling (public so tests and the fuzz target can feed replies) ----------------
    // Applies a "GetUserData" reply; `fetchedAfterUploads`: the fetch was sent after this run's
    // uploads, so its record is not taken for a profile to restore.
    void ApplyUserData(const EventReply& reply, bool fetchedAfterUploads = false);
    // Applies a "GetUserDataListAll" reply.
    void ApplyListDownload(const EventReply& reply);
    // Applies a single-list get reply for `type`.
    void ApplySingleList(ServerCallType type, const std::string& DName, const std::string& itemKey,
                         const EventReply& reply);

private:
    template <class Reply> using Handler = std::function<void(GameServerManager&, const Reply&)>;

    template <class Reply>
    using Sender = std::function<void(BackendClient&, std::function<void(const Reply&)>)>;

    // Hands a request to the backend client with a reply handler that does nothing once this
    // manager is destroyed; without a client, answers with an error later in this frame.
    template <class Reply>
    void Request(const std::string& what, const Sender<Reply>& send, Handler<Reply> onReply);
    void Send(const std::string& eventKey, std::vector<EventAttribute> attributes,
              Handler<EventReply> onReply);
    void Account(const std::string& what, const Sender<AccountReply>& send,
                 Handler<AccountReply> onReply);

    // ---- sign-in replies ---------------------------------------------------------------------
    // Keeps who signed in: the user name (when it is one a password signs in to), the user id
    // and the display name; with a user name, also the user id of the trial ranking's own row.
    void KeepAccount(const std::string* userName, const AccountReply& reply);
    void ConnectReplied(const AccountReply& reply);
    void VersionReplied(const EventReply& reply);
    // A failed version check or user-record fetch: the nickname dialog when the player has no
    // name yet, otherwise a registration under this device. Once per run of the game: the chain
    // it starts can end in the same failure, and must not go round again.
    void SignInAgainOrAskName();
    std::string DeviceIdentifier() const;

    // A set event carrying the given lists, each under its attribute.
    void SendLists(const std::string& eventKey, std::initializer_list<ServerCallType> lists);
    // Sends a set event of the cloud save, keeping the "unsent local changes" mark (see
    // DataManager::UnsentLocalChanges): set now; cleared when the last upload made has arrived
    // and nothing is owed (wholeSaveOwed) from a failure or a mark of an earlier run.
    void Upload(const std::string& eventKey, std::vector<EventAttribute> attributes);
    void UploadReplied(uint64_t seq, const std::string& eventKey, const EventReply& reply);
    // Ends the hold of uploads (the record is in, or will not come); returns whether an upload
    // was held, and so the mark set by the hold rather than by an earlier run.
    bool EndUploadHold();
    // Whether the reply's user record holds a profile, which it then writes to the local one.
    bool TakeUserRecord(DataManager& dm, const EventReply& reply);
    // A whole save of the local profile, its lists loaded first if the boot has not yet.
    static void SendLocalProfile(DataManager& dm);
    ListMergeContext MergeContext(DataManager& dm) const;

    // Replies hold a weak reference: once this manager is destroyed they do nothing.
    std::shared_ptr<GameServerManager*> self_;
    bool signInRetried_ = false;
    uint64_t uploadsSent_ = 0;           // uploads made by this run of the game, numbered from 1
    uint64_t recordSavedAt_ = 0;         // the number of the last user record that arrived
    bool awaitingRecord_ = false;        // a version check is on its way to the record: hold
    bool uploadsHeld_ = false;           // an upload was held, and is owed
    bool markBeforeHold_ = false;        // the "unsent local changes" mark before the first hold
    bool wholeSaveAfterRestore_ = false; // held uploads are owed once the restore ends
};

} // namespace pawvane
