// The ranking's records: a row of the ranking screen (RankData, with the cats of that player's
// relay as RankCatData), an entry of a backend leaderboard read (LeadboardPlayerData, with its
// FriendData, which nothing fills) and a page of the ranking as the backend serves it (RankPage,
// our own).
#pragma once

#include <string>
#include <vector>

namespace pawvane {

struct RankCatData {
    int CatId = 0; // the cat's index in the catalogue
    int CatLevel = 0;
};

struct RankData {
    std::string UserId; // empty: the row is blank
    std::string NickName;
    int UserLv = 0;                       // not shown by the row
    int RankNum = 0;                      // 1 for the best
    std::vector<RankCatData> catDataList; // the relay, in display order
    int RanckScore = 0;
};

struct FriendData {
    std::string userID;
    std::string GoogleID;
    int level = 0;
};

struct LeadboardPlayerData {
    std::string Name;
    std::string userID;
    std::string Country;
    int score = 0;
    int rankNum = 0;
    int Level = 0;         // not filled by the leaderboard read
    FriendData friendData; // not filled by the leaderboard read
};

// One page of the ranking read from the backend: `rows` stand at positions offset, offset + 1,
// ... of a board of `total` entries (position 0 is the best). `mine` is the signed-in player's
// own row, wherever it stands, when `hasMine`.
struct RankPage {
    bool hasErrors = false;
    int total = 0;
    int offset = 0;
    std::vector<RankData> rows;
    bool hasMine = false;
    RankData mine;
    int myPosition = 0;
};

} // namespace pawvane
