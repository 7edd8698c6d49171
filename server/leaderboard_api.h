// The backend's leaderboard reads, fed by the score events "BS" and "BestScore_World":
//   entries  {"leaderboards":["BestScore_World"]}
//            -> {"hasErrors":false,"entries":{"BestScore_World":[<the player's entry>]}}
//   social   {"leaderboardShortCode":"BestScore_World","entryCount":3,
//             "dontErrorOnNotSocial":true}
//            -> {"hasErrors":false,"data":[<top entries>..., <the player's own if not among them>]}
//   around   {"leaderboardShortCode":"BestScore_World","entryCount":5}
//            -> {"hasErrors":false,"rank":<the player's rank or null>,"data":[<entries>]}
// An entry: {"userId":..,"userName":<display name>,"country":..,"rank":<number>,"Score":..,
// "verified":<whether the server replayed the run's journal to that score>}.
// The account's own user name (its sign-in identifier) is never shown to other players.
#pragma once

#include "score_board.h"

#include <nlohmann/json.hpp>

namespace pawvane::server {

class LeaderboardApi {
public:
    // `board` is the backend's leaderboard, shared with the score events.
    explicit LeaderboardApi(ScoreBoard& board) : board_(board) {}
    static ScoreTables BackendTables();

    nlohmann::ordered_json Entries(const std::string& userId, const nlohmann::json& body);
    nlohmann::ordered_json Social(const std::string& userId, const nlohmann::json& body);
    nlohmann::ordered_json Around(const std::string& userId, const nlohmann::json& body);

private:
    ScoreBoard& board_;
};

} // namespace pawvane::server
