// GameServerManager: the game's side of its backend service, reached as DataManager.GameServer
// in every scene (it lives on the boot scene's data object, as long as DataManager). This is its
// cloud-save half: the set events that mirror the profile to the backend, the downloads that
// restore it, and the merge rules that apply what comes back. The sign-in half (registration,
// authentication, version mark) joins it with the boot sequence.
//
// Every request goes through the engine's BackendClient and returns at once; its reply arrives
// later, on the main thread. Replies that arrive after this object is gone are dropped. Uploads
// are fire-and-forget: an error is logged, nothing is queued or retried.
//
// A list download can arrive before the boot has loaded the state lists (LocalInitData). It is
// then merged into the lists as they are (not yet loaded: empty, so its items are appended) and
// the merged lists are stored; LocalInitData later loads them from the store, grown to the tables'
// lengths. So nothing is lost and no list is touched before it exists.
#pragma once

#include "data/game_server_link.h"
#include "online/server_list_merge.h"
#include "platform/component.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawvane {

class DataManager;
struct EventAttribute;
struct EventReply;

class GameServerManager : public Component, public GameServerLink {
public:
    GameServerManager();
    ~GameServerManager() override;

    float ServerCount = 0; // boot progress 0..1 read by the preload bar

    // The boot's fallback when the user-record fetch fails (nickname dialog, or a registration
    // with the device identifier). Set by the boot sequence; unset, the failure is only logged.
    std::function<void()> onUserDataFailed;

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
    // Applies a "GetUserData" reply.
    void ApplyUserData(const EventReply& reply);
    // Applies a "GetUserDataListAll" reply.
    void ApplyListDownload(const EventReply& reply);
    // Applies a single-list get reply for `type`.
    void ApplySingleList(ServerCallType type, const std::string& DName, const std::string& itemKey,
                         const EventReply& reply);

private:
    void Send(const std::string& eventKey, std::vector<EventAttribute> attributes,
              std::function<void(GameServerManager&, const EventReply&)> onReply);
    // A set event carrying the given lists, each under its attribute.
    void SendLists(const std::string& eventKey, std::initializer_list<ServerCallType> lists);
    static void LogUploadReply(GameServerManager&, const EventReply& reply);
    ListMergeContext MergeContext(DataManager& dm) const;

    // Replies hold a weak reference: once this manager is destroyed they do nothing.
    std::shared_ptr<GameServerManager*> self_;
};

} // namespace pawvane
