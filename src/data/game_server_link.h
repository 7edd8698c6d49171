// What the player-data managers ask of the backend client for the cloud save.
//
// GameServerManager (online services) implements it; DataManager reaches it through its
// `GameServer` field. The data library cannot name GameServerManager itself, since the online
// library is built on this one. Every call sends one request and returns at once; replies come
// back later on the main thread and are handled by the implementation.
#pragma once

#include "rank_data.h"
#include "server_call_type.h"

#include <functional>

namespace pawvane {

class GameServerLink {
public:
    virtual ~GameServerLink() = default;

    // The kind of the single-list exchange being built; written just before it is read.
    ServerCallType curSeverType = ServerCallType::selectCatList;
    // Some change may have missed the backend (an upload failed, or a save was skipped for want
    // of a network): only a whole save that arrives may clear the "unsent local changes" mark.
    bool wholeSaveOwed = false;

    // "SetUserData" with the six numbers of the user record.
    virtual void SetUserData(int Level, int Gold, int Exp, int Jewel, int MapNum, int pID) = 0;
    // "SetUserDataListAll" with all twelve lists.
    virtual void SetServerDataListAll() = 0;
    virtual void SetKeyandCatDatas() = 0;
    virtual void SetCatDatas() = 0;
    virtual void SetMissionDatas() = 0;
    virtual void SetDailyMissionDatas() = 0;
    // The single-list set event of `curSeverType`, carrying the encoded list.
    virtual void SetServerDataList(const ListDic& map) = 0;
    // "GetUserData"; its reply is merged into the profile.
    virtual void GetUserData() = 0;
    // "GetUserDataListAll"; its reply is merged into the state lists.
    virtual void GetServerDataListAll() = 0;
    // The single-list get event of `curSeverType`.
    virtual void GetServerDataList() = 0;

    using RankPageCallback = std::function<void(const RankPage&)>;
    // A page of `count` rows of the world ranking from position `offset`, or around the player
    // when `offset` is negative; `done` is called once, later, unless the link is gone by then.
    virtual void GetRankPage(int offset, int count, RankPageCallback done) = 0;
};

} // namespace pawvane
