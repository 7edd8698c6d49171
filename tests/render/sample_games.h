// The games service's answers for the achievements and leaderboard screens' pictures and layout
// checks: the whole catalogue with three unlocked and the others at points along the way, and a
// board of 25 players whose names are as long as the nickname dialog takes and in the five
// languages' scripts, scores of eight digits, and the player ("Me") 42nd, below them.
#pragma once

#include "online/felvara.h"
#include "scripted_games_service.h"

#include <array>
#include <string>

namespace pawvane::testing {

inline void FillSampleGames(ScriptedGamesService& service) {
    constexpr std::array<double, 10> kProgress{100, 60, 100, 100, 37, 80, 12.5, 0, 100, 55};
    auto& list = service.achievementList.achievements;
    list.clear();
    for (size_t i = 0; i < Felvara::kAchievements.size(); ++i)
        list.push_back(
            {std::string(Felvara::kAchievements[i]), "", kProgress[i], kProgress[i] >= 100});
    static const std::array<const char*, 6> kNames{"Wwwwwwwwwwwww", "고양이대장", "ねこまる",
                                                   "喵喵队长",      "Мурзик",     "Tabby Dash"};
    auto& top = service.topScores.entries;
    top.clear();
    for (int i = 0; i < 25; ++i)
        top.push_back({i + 1, "p" + std::to_string(i), kNames[static_cast<size_t>(i) % 6],
                       98765432 - 104729 * i});
    service.aroundScores.entries = {{42, service.playerId, "Me", 94000000}};
}

} // namespace pawvane::testing
