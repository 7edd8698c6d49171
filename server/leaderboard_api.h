// The backend's leaderboard reads, fed by the score events "BS" and "BestScore_World":
//   entries  {"leaderboards":["BestScore_World"]}
//            -> {"hasErrors":false,"entries":{"BestScore_World":[<the player's entry>]}}
//   social   {"leaderboardShortCode":"BestScore_World","entryCount":3,
//             "dontErrorOnNotSocial":true}
//            -> {"hasErrors":false,"data":[<top entries>..., <the player's own if not among them>]}
//   around   {"leaderboardShortCode":"BestScore_World","entryCount":5}
//            -> {"hasErrors":false,"rank":<the player's rank or null>,"data":[<entries>]}
//   ranking  {"leaderboardShortCode":"BestScore_World","entryCount":20,"offset":0}
//            (no offset: the page around the player)
//            -> {"hasErrors":false,"total":<entries on the board>,"offset":<first position>,
//                "data":[<entries with their relays>],"me":<the player's own, or null>}
//            A ranking entry adds "level" (the user level) and "cats":[{"catId":..,"level":..}]
//            (the relay of that player's cloud save), so that one request fills a page.
// An entry: {"userId":..,"userName":<display name>,"country":..,"rank":<number>,"Score":..,
// "verified":<whether the server replayed the run's journal to that score>}.
// The account's own user name (its sign-in identifier) is never shown to other players.
#pragma once

#include "cloud_save_store.h"
#include "score_board.h"

#include <nlohmann/json.hpp>

namespace pawvane::server {

class LeaderboardApi {
public:
    // `board` is the backend's leaderboard, shared with the score events; the ranking reads the
    // relays from the cloud save in `db`.
    LeaderboardApi(ScoreBoard& board, SqlDatabase& db) : board_(board), saves_(db) {}
    static ScoreTables BackendTables();

    nlohmann::ordered_json Entries(const std::string& userId, const nlohmann::json& body);
    nlohmann::ordered_json Social(const std::string& userId, const nlohmann::json& body);
    nlohmann::ordered_json Around(const std::string& userId, const nlohmann::json& body);
    // The ranking screen's page; "me" is only ever the signed-in player's own entry.
    nlohmann::ordered_json Ranking(const std::string& userId, const nlohmann::json& body);

private:
    ScoreBoard& board_;
    CloudSaveStore saves_;
};

} // namespace pawvane::server
