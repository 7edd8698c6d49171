// DataManager's cloud-save operations: each reads the profile as it is now, encodes it and hands
// one request to the backend client. Nothing is queued or retried; the next trigger sends the
// then-current values. What did not arrive is remembered by the "UnsentLocalChanges" mark.
#include "data_manager.h"
#include "platform/log.h"
#include "platform/preference_store.h"

namespace pawvane {

ListDic DataManager::listToDic(const std::vector<int>& Arr, std::string_view itemK) {
    return ListToDic(Arr, itemK);
}

namespace {
constexpr const char* kUnsentLocalChangesKey = "UnsentLocalChanges";
} // namespace

bool DataManager::UnsentLocalChanges() const {
    return store().GetBool(kUnsentLocalChangesKey);
}

void DataManager::UnsentLocalChanges(bool value) {
    // Uploads are frequent; the mark changes seldom.
    if (UnsentLocalChanges() != value) store().SetBool(kUnsentLocalChangesKey, value);
}

void DataManager::SaveToServerData() {
    if (!IsNetworkReachable()) {
        UnsentLocalChanges(true);
        if (GameServer) GameServer->wholeSaveOwed = true;
        return;
    }
    SetUserDataToServer();
    if (GameServer) GameServer->SetServerDataListAll();
}

void DataManager::SetUserDataToServer() {
    if (!GameServer) return;
    // Three of these getters, MyLevel, MapNum and curPackageItemID, store their default when the
    // key is absent, so even a save can write to the local store.
    GameServer->SetUserData(MyLevel(), MyGold(), CurLevelExp(), MyJewel(), MapNum(),
                            curPackageItemID());
}

void DataManager::SetKeyNCatData() {
    if (GameServer) GameServer->SetKeyandCatDatas();
}

void DataManager::SetCatData() {
    if (GameServer) GameServer->SetCatDatas();
}

void DataManager::SetServerMissionData(MissionType stype) {
    if (!GameServer) return;
    if (stype == MissionType::Daily)
        GameServer->SetDailyMissionDatas();
    else if (stype == MissionType::Cumulative)
        GameServer->SetMissionDatas();
}

void DataManager::SetUserDataListToServer(ServerCallType setType) {
    const ServerListWire* wire = WireOf(setType);
    if (!wire) {
        PV_LOG_WARN("SetUserDataListToServer: unknown list kind %d", static_cast<int>(setType));
        return;
    }
    if (!GameServer) return;
    // SetServerDataList receives only the encoded list and takes its kind from curSeverType, so
    // the field must be set first.
    GameServer->curSeverType = setType;
    GameServer->SetServerDataList(listToDic(*ListOf(wire->list), wire->itemKey));
}

void DataManager::GetUserDataToServer() {
    if (GameServer) GameServer->GetUserData();
}

// Both requests return at once and their replies are merged later on the main thread, so the local
// profile is still unchanged by them when this returns.
void DataManager::GetServerDataToLocal() {
    if (!IsNetworkReachable()) return;
    GetUserDataToServer();
    if (GameServer) GameServer->GetServerDataListAll();
}

void DataManager::GetServerDataToUserDataList(ServerCallType setType) {
    if (!WireOf(setType) || !GameServer) return;
    GameServer->curSeverType = setType;
    GameServer->GetServerDataList();
}

} // namespace pawvane
