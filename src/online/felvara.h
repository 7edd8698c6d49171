// Felvara: the games-service identifiers of this game's ten achievements and its best-score
// leaderboard, as the service's catalogue issues them (server/games_catalogue.cpp holds the same
// identifiers). The achievement number is the mission table's GoogleKey column, 1 to 10.
#pragma once

#include <array>
#include <string_view>

namespace pawvane {

class Felvara {
public:
    static constexpr std::string_view achievement_collect_5_cats = "achievement_collect_5_cats";
    static constexpr std::string_view achievement_collect_10_cats = "achievement_collect_10_cats";
    static constexpr std::string_view achievement_achieved_10000_scores =
        "achievement_achieved_10000_scores";
    static constexpr std::string_view achievement_10_times_running = "achievement_10_times_running";
    static constexpr std::string_view achievement_100_times_running =
        "achievement_100_times_running";
    static constexpr std::string_view achievement_10_times_relay = "achievement_10_times_relay";
    static constexpr std::string_view achievement_achieved_1000000_scores_in_the_forest =
        "achievement_achieved_1000000_scores_in_the_forest";
    static constexpr std::string_view achievement_achieved_1000000_scores_in_the_toy_town =
        "achievement_achieved_1000000_scores_in_the_toy_town";
    static constexpr std::string_view achievement_collecting_100000_gold =
        "achievement_collecting_100000_gold";
    static constexpr std::string_view achievement_collecting_200000_gold =
        "achievement_collecting_200000_gold";
    static constexpr std::string_view leaderboard_bestscore = "leaderboard_bestscore";

    // Achievements 1 to 10, in number order.
    static constexpr std::array<std::string_view, 10> kAchievements = {
        achievement_collect_5_cats,
        achievement_collect_10_cats,
        achievement_achieved_10000_scores,
        achievement_10_times_running,
        achievement_100_times_running,
        achievement_10_times_relay,
        achievement_achieved_1000000_scores_in_the_forest,
        achievement_achieved_1000000_scores_in_the_toy_town,
        achievement_collecting_100000_gold,
        achievement_collecting_200000_gold,
    };

    // The identifier of achievement `aId`; empty for a number outside 1 to 10.
    static constexpr std::string_view AchievementOf(int aId) {
        if (aId < 1 || aId > static_cast<int>(kAchievements.size())) return {};
        return kAchievements[static_cast<size_t>(aId - 1)];
    }
};

} // namespace pawvane
