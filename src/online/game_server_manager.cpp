/*
 * Keeps the local profile and the backend's copy in step. Uploads build their attributes from the
 * data manager's lists and pass through Upload, Send and Request; UploadReplied then decides
 * whether the data manager's mark for unsent changes may be cleared. A restore runs the other way:
 * GetUserData, ApplyUserData, TakeUserRecord, GetServerDataListAll, ApplyListDownload and finally
 * SkipTutoAndStory. The two paths share the upload counter, the hold on uploads and wholeSaveOwed,
 * which together decide which side's progress wins. Uploads made while the boot still waits for
 * the record are not queued; a whole save replaces them later.
 */
#include "game_server_manager.h"

#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "data/mission_data_manager.h"
#include "json_scalar.h"
#include "platform/backend_client.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"

#include <array>
#include <utility>

namespace pawvane {

namespace {

// The six members of the user record, as "GetUserData" returns them ("LExp" is what
// "SetUserData" sends as "curLevelExp").
constexpr std::array<const char*, 6> kUserRecordMembers{"Level", "Gold",   "LExp",
                                                        "Jewel", "MapNum", "PackageItemID"};

// The list becomes a dictionary of items named from itemKey and then JSON text, so it travels as
// one string attribute. The result of ListOf is used unchecked: a wire entry must name a list that
// exists.
std::string EncodedList(const UserStateLists& lists, const ServerListWire& wire) {
    return ListDicToJson(ListToDic(*lists.ListOf(wire.list), wire.itemKey));
}

} // namespace

// Reply handlers hold weak references to this pointer. It is released with the object, and from
// then on their lock() fails.
GameServerManager::GameServerManager() : self_(std::make_shared<GameServerManager*>(this)) {}

GameServerManager::~GameServerManager() = default;

// Gives null both when there is no data manager and when its GameServer is some other
// implementation, so callers have to test the result.
GameServerManager* GameServerManager::OfDataManager() {
    return DataManager::instance
               ? dynamic_cast<GameServerManager*>(DataManager::instance->GameServer)
               : nullptr;
}

template <class Reply>
void GameServerManager::Request(const std::string& what, const Sender<Reply>& send,
                                Handler<Reply> onReply) {
    // The backend may answer after this object is gone, so the callback holds a weak reference and
    // drops a late reply instead of calling into freed memory.
    std::weak_ptr<GameServerManager*> weak = self_;
    auto deliver = [weak, onReply = std::move(onReply), what](const Reply& reply) {
        const auto self = weak.lock();
        if (!self) {
            PV_LOG_DEBUG("reply to %s dropped: the backend client object is gone", what.c_str());
            return;
        }
        onReply(**self, reply);
    };
    if (!engine().services().backend) {
        // With no backend the caller still gets a reply, marked as an error, so its failure path
        // runs as it would for a real one. It goes through Invoke with no delay instead of being
        // called directly from here.
        Invoke("NoBackendReply", 0, [deliver] {
            Reply reply;
            reply.hasErrors = true;
            reply.error = "no backend client";
            deliver(reply);
        });
        return;
    }
    send(engine().backend(), std::move(deliver));
}

void GameServerManager::Send(const std::string& eventKey, std::vector<EventAttribute> attributes,
                             Handler<EventReply> onReply) {
    Request<EventReply>(
        eventKey,
        [&](BackendClient& backend, BackendClient::EventCallback done) {
            // The enclosing lambda captures eventKey and attributes by reference. That holds
            // because Request calls the sender before it returns; a sender kept for later would
            // need copies.
            backend.SendEvent(eventKey, std::move(attributes), std::move(done));
        },
        std::move(onReply));
}

void GameServerManager::Account(const std::string& what, const Sender<AccountReply>& send,
                                Handler<AccountReply> onReply) {
    Request<AccountReply>(what, send, std::move(onReply));
}

void GameServerManager::Upload(const std::string& eventKey,
                               std::vector<EventAttribute> attributes) {
    // The attributes of a held upload are dropped, not stored. What remains is the fact that
    // something was held, and ApplyUserData answers it with a save of the whole profile.
    if (awaitingRecord_) {
        PV_LOG_DEBUG("cloud-save upload %s held until the boot has the user record",
                     eventKey.c_str());
        DataManager* dm = DataManager::instance;
        if (!dm) return;
        // Saved for the first held upload only, because the lines below set the mark themselves.
        // With the mark clear and two uploads held, reading it again on the second would record
        // true and make the local profile look newer than it was.
        if (!uploadsHeld_) markBeforeHold_ = dm->UnsentLocalChanges();
        uploadsHeld_ = true;
        // As a failed upload: should this run end before the record arrives, the next boot
        // sends the local profile.
        wholeSaveOwed = true;
        dm->UnsentLocalChanges(true);
        return;
    }
    if (DataManager* dm = DataManager::instance) {
        // A mark left by an earlier run of the game: what it stands for is not known here.
        if (uploadsSent_ == 0 && dm->UnsentLocalChanges()) wholeSaveOwed = true;
        // Set before sending, so if the game ends before the answer comes, the next run still
        // finds the mark and knows the backend may have missed something.
        dm->UnsentLocalChanges(true);
    }
    // Numbers start at 1 and follow the order of sending, which lets UploadReplied tell the latest
    // upload from earlier ones.
    const uint64_t seq = ++uploadsSent_;
    Send(eventKey, std::move(attributes),
         [seq, eventKey](GameServerManager& self, const EventReply& reply) {
             self.UploadReplied(seq, eventKey, reply);
         });
}

// Lifts the hold and tells whether anything was held. The flag is cleared by the same call, so a
// second call returns false.
bool GameServerManager::EndUploadHold() {
    awaitingRecord_ = false;
    return std::exchange(uploadsHeld_, false);
}

void GameServerManager::UploadReplied(uint64_t seq, const std::string& eventKey,
                                      const EventReply& reply) {
    if (reply.hasErrors) {
        PV_LOG_WARN("cloud-save upload %s failed: %s", eventKey.c_str(), reply.error.c_str());
        // A later upload carries only its own data and cannot make up for this one, so success of
        // the next event is not enough: the mark stays until a whole save has arrived.
        wholeSaveOwed = true;
        return;
    }
    // A whole save is the user record followed at once by every list (SaveToServerData): it
    // covers whatever missed the backend before it.
    if (eventKey == "SetUserData") recordSavedAt_ = seq;
    // If SetUserData went out as number 4 and SetUserDataListAll as number 5, then 4 + 1 == 5 and
    // the debt is paid. If the record failed, recordSavedAt_ is not moved to 4 and the debt stays.
    // With a number 6 already sent, the answer to 5 still leaves the mark set.
    if (eventKey == "SetUserDataListAll" && recordSavedAt_ + 1 == seq) wholeSaveOwed = false;
    // Uploads answer in order: the last one made has arrived, so nothing is on its way.
    if (seq == uploadsSent_ && !wholeSaveOwed && DataManager::instance)
        DataManager::instance->UnsentLocalChanges(false);
}

ListDic GameServerManager::listToDic(const std::vector<int>& Arr, std::string_view itemK) {
    return ListToDic(Arr, itemK);
}

// [SECTION] uploads ------------------------------------------------------------------------------

void GameServerManager::SetUserData(int Level, int Gold, int Exp, int Jewel, int MapNum, int pID) {
    Upload("SetUserData", {{"Level", Level},
                           {"Gold", Gold},
                           {"curLevelExp", Exp},
                           {"Jewel", Jewel},
                           {"MapNum", MapNum},
                           {"PackageItemID", pID}});
}

void GameServerManager::SendLists(const std::string& eventKey,
                                  std::initializer_list<ServerCallType> lists) {
    const DataManager* dm = DataManager::instance;
    if (!dm) return;
    std::vector<EventAttribute> attributes;
    for (ServerCallType type : lists) {
        // The result is used unchecked, so each kind passed in must have a wire entry. All the
        // lists go in one event and succeed or fail together.
        const ServerListWire& wire = *WireOf(type);
        attributes.push_back({wire.attribute, EncodedList(*dm, wire)});
    }
    Upload(eventKey, std::move(attributes));
}

void GameServerManager::SetServerDataListAll() {
    const DataManager* dm = DataManager::instance;
    if (!dm) return;
    // In "SData" order, which is the order the full download returns them in.
    std::vector<EventAttribute> attributes;
    // Positions run from 0 and are not ServerCallType values, hence WireAtPosition here and WireOf
    // elsewhere.
    for (int p = 0; p < kServerCallTypeCount; ++p) {
        const ServerListWire& wire = *WireAtPosition(p);
        attributes.push_back({wire.attribute, EncodedList(*dm, wire)});
    }
    Upload("SetUserDataListAll", std::move(attributes));
}

void GameServerManager::SetKeyandCatDatas() {
    using enum ServerCallType;
    SendLists("SetKeyandCatDatas", {haveKeyList, catState, catPiece, catLevel});
}

void GameServerManager::SetCatDatas() {
    using enum ServerCallType;
    SendLists("SetCatDatas", {catState, catPiece, catLevel});
}

void GameServerManager::SetMissionDatas() {
    using enum ServerCallType;
    SendLists("SetMissionDatas", {missionState, missionCount});
}

void GameServerManager::SetDailyMissionDatas() {
    using enum ServerCallType;
    SendLists("SetDailyMissionDatas", {dailyState, dailyCount});
}

void GameServerManager::SetServerDataList(const ListDic& map) {
    // The kind comes from curSeverType, which the caller must set first; a kind without a wire
    // entry sends nothing.
    const ServerListWire* wire = WireOf(curSeverType);
    if (!wire) return;
    SetServerDataList(map, wire->setEvent, wire->attribute);
}

void GameServerManager::SetServerDataList(const ListDic& map, const std::string& EKey,
                                          const std::string& EAttr) {
    Upload(EKey, {{EAttr, ListDicToJson(map)}});
}

// [SECTION] the user record ----------------------------------------------------------------------

void GameServerManager::GetUserData() {
    // Taken when the request is made, not when the reply arrives. An upload sent in between does
    // not count, because the question is whether the fetched copy could already contain this run's
    // own data.
    const bool afterUploads = uploadsSent_ > 0;
    Send("GetUserData", {}, [afterUploads](GameServerManager& self, const EventReply& reply) {
        self.ApplyUserData(reply, afterUploads);
    });
}

void GameServerManager::SendLocalProfile(DataManager& dm) {
    // An empty set of lists is given its initial local data first, so the save does not send empty
    // lists.
    if (dm.isDatalistEmpty()) dm.LocalInitData();
    dm.SaveToServerData();
}

void GameServerManager::ApplyUserData(const EventReply& reply, bool fetchedAfterUploads) {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // The hold has to end before any of the paths below: SendLocalProfile goes through Upload,
    // which would otherwise hold the save once more.
    const bool held = EndUploadHold();
    if (reply.hasErrors) {
        PV_LOG_WARN("GetUserData failed: %s", reply.error.c_str());
        SignInAgainOrAskName();
        return;
    }
    // After a hold the current mark is true because Upload set it, so the value from before the
    // hold decides. If that was false, the backend's record is still restored and the held changes
    // follow in a whole save afterwards.
    if (held ? markBeforeHold_ : dm->UnsentLocalChanges()) {
        // This device has progress the backend never received, so the backend's copy is older:
        // it must not replace the local profile. Send the local one instead.
        PV_LOG_INFO("cloud save: the local profile is newer than the backend's; sending it");
        SendLocalProfile(*dm);
        return;
    }
    if (fetchedAfterUploads) {
        PV_LOG_DEBUG("GetUserData: fetched after this run's uploads; not a profile to restore");
    } else if (TakeUserRecord(*dm, reply)) {
        // Keeps a true value from an earlier reply, so a second GetUserData with nothing held does
        // not cancel a save that is still due.
        wholeSaveAfterRestore_ = wholeSaveAfterRestore_ || held;
        GetServerDataListAll();
        return;
    }
    // Reached when there was nothing to restore. The held uploads kept no attributes, so the
    // profile is sent whole.
    if (held) SendLocalProfile(*dm);
}

bool GameServerManager::TakeUserRecord(DataManager& dm, const EventReply& reply) {
    if (!reply.scriptData.is_object()) return false;
    const auto record = reply.scriptData.find("User_Data");
    if (record == reply.scriptData.end() || !record->is_object()) return false;
    std::array<int, kUserRecordMembers.size()> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const auto member = record->find(kUserRecordMembers[i]);
        // A member that is missing or not a usable integer counts as 0, which the loop below
        // skips.
        if (member != record->end()) values[i] = JsonInt32(*member).value_or(0);
    }
    PreferenceStore& store = engine().prefs();
    // The four balances are written to their keys directly: the profile setters would add.
    constexpr std::array<const char*, 4> kDirectStoreNames{"MyLevel", "MyGold", "CurLevelExp",
                                                           "MyJewel"};
    // The first four names must stay in the order of kUserRecordMembers; index 4 is MapNum and 5
    // is PackageItemID. Only positive values replace local ones: Level 12 with Gold 0 writes
    // MyLevel and leaves the local gold alone.
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] <= 0) continue;
        dm.isServerEmpty = true;
        if (i < kDirectStoreNames.size())
            store.SetInt(kDirectStoreNames[i], values[i]);
        else if (i == 4)
            dm.MapNum(values[i]);
        else
            dm.curPackageItemID(values[i]);
    }
    // Despite its name, the flag is set when the record held a positive value. It stays set
    // through the list download until SkipTutoAndStory clears it.
    return dm.isServerEmpty;
}

// [SECTION] the list download --------------------------------------------------------------------

void GameServerManager::GetServerDataListAll() {
    Send("GetUserDataListAll", {},
         [](GameServerManager& self, const EventReply& reply) { self.ApplyListDownload(reply); });
}

ListMergeContext GameServerManager::MergeContext(DataManager& dm) const {
    ListMergeContext c;
    c.myLevel = dm.MyLevel();
    c.selectCatNum = dm.selectCatNum;
    c.keyKindCount = dm.keyKindCount;
    c.mapKindCount = dm.mapKindCount;
    // Without the cat or mission manager the matching counts keep their defaults.
    if (CatDataManager::instance)
        c.catCount = static_cast<int>(CatDataManager::instance->CatDataList.size());
    if (dm.MissionManager) {
        c.missionCount = static_cast<int>(dm.MissionManager->missionList.size());
        c.dailyCount = static_cast<int>(dm.MissionManager->missionDailyList.size());
    }
    return c;
}

void GameServerManager::ApplyListDownload(const EventReply& reply) {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    if (reply.hasErrors) {
        PV_LOG_WARN("GetUserDataListAll failed: %s", reply.error.c_str());
        // A failed list download still finishes the restore, with the user record taken and the
        // local lists unchanged.
        SkipTutoAndStory();
        return;
    }
    // An empty reply does not end the restore: full uploads stay held back.
    if (!reply.scriptData.is_object() || reply.scriptData.empty()) return;
    ServerListMerge merge(*dm, MergeContext(*dm));
    merge.MergeAll(reply.scriptData);
    for (int t = 1; t <= kServerCallTypeCount; ++t) {
        const auto type = static_cast<DataListType>(t);
        // The merge reports which lists need writing, so the others cost no store.
        if (merge.MustStore(type)) dm->StoreStateList(type);
    }
    SkipTutoAndStory();
}

void GameServerManager::SkipTutoAndStory() {
    ServerCount = 1;
    PreferenceStore& store = engine().prefs();
    // A stored value is respected even when it is false; both flags are written only when
    // LobbyTuto has no entry at all.
    if (!store.HasKey("LobbyTuto")) {
        store.SetBool("LobbyTuto", true);
        store.SetBool("InagmeTuto", true);
    }
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // Cleared before the save below, since full uploads are held back while a restore is running.
    // The exchange makes that save happen once.
    dm->isServerEmpty = false;
    if (std::exchange(wholeSaveAfterRestore_, false)) SendLocalProfile(*dm);
}

// [SECTION] single-list download -----------------------------------------------------------------

void GameServerManager::GetServerDataList() {
    const ServerListWire* wire = WireOf(curSeverType);
    if (!wire) return;
    GetServerDataList(wire->getEvent, wire->attribute, wire->itemKey);
}

void GameServerManager::GetServerDataList(const std::string& EKey, const std::string& DName,
                                          const std::string& itemKey) {
    // The kind is taken now: curSeverType may have moved on by the time the reply arrives.
    const ServerCallType type = curSeverType;
    Send(EKey, {}, [type, DName, itemKey](GameServerManager& self, const EventReply& reply) {
        self.ApplySingleList(type, DName, itemKey, reply);
    });
}

void GameServerManager::ApplySingleList(ServerCallType type, const std::string& DName,
                                        const std::string& itemKey, const EventReply& reply) {
    DataManager* dm = DataManager::instance;
    if (!dm || reply.hasErrors || !reply.scriptData.is_object()) return;
    const auto member = reply.scriptData.find(DName);
    if (member == reply.scriptData.end() || !member->is_string()) return;
    // The member is a string that itself holds JSON. Text that does not parse gives a discarded
    // value instead of an exception, and the object test then rejects it.
    const nlohmann::json items =
        nlohmann::json::parse(member->get<std::string>(), nullptr, /*allow_exceptions=*/false);
    if (!items.is_object()) return;
    // Read by index, so the order is the list's whatever the members' order in the text.
    std::vector<int> values;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto it = items.find(ListItemName(itemKey, i));
        if (it == items.end()) continue;
        if (const std::optional<int> v = JsonInt32(*it)) values.push_back(*v);
    }
    // A reply without usable values leaves the local list as it is. Otherwise the list is replaced
    // outright, without the merge that the full download uses.
    if (values.empty()) return;
    std::vector<int>* list = dm->ListOf(ListTypeOf(type));
    if (!list) return;
    *list = std::move(values);
    dm->StoreStateList(ListTypeOf(type));
}

// The reads of game_server_manager_scores.cpp.
template void GameServerManager::Request<LeaderboardReply>(const std::string&,
                                                           const Sender<LeaderboardReply>&,
                                                           Handler<LeaderboardReply>);
// The body of Request is defined in this source file, so another file can link only to reply types
// instantiated here. A further type used there needs its own line.
template void GameServerManager::Request<RankingReply>(const std::string&,
                                                       const Sender<RankingReply>&,
                                                       Handler<RankingReply>);

} // namespace pawvane
