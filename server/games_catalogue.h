// What the games service knows of the game: its ten achievements and its one leaderboard, as
// its console would issue them. The game's identifier constants hold these ids.
#pragma once

#include <array>
#include <string_view>

namespace pawvane::server {

struct AchievementInfo {
    std::string_view id;
    std::string_view name;
};

extern const std::array<AchievementInfo, 10> kAchievements;
inline constexpr std::string_view kBestScoreLeaderboard = "leaderboard_bestscore";

const AchievementInfo* FindAchievement(std::string_view id);

} // namespace pawvane::server
