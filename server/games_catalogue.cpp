/*
 * Holds the fixed achievement table and finds an entry by its exact id with a linear scan.
 */
#include "games_catalogue.h"

namespace pawvane::server {

// ListAchievements replies in this order. Progress rows are matched by id, so renaming one
// detaches the progress already stored.
const std::array<AchievementInfo, 10> kAchievements = {{
    {"achievement_collect_5_cats", "Collect 5 cats"},
    {"achievement_collect_10_cats", "Collect 10 cats"},
    {"achievement_achieved_10000_scores", "Score 10,000"},
    {"achievement_10_times_running", "Run 10 times"},
    {"achievement_100_times_running", "Run 100 times"},
    {"achievement_10_times_relay", "Relay 10 times"},
    {"achievement_achieved_1000000_scores_in_the_forest", "Score 1,000,000 in the forest"},
    {"achievement_achieved_1000000_scores_in_the_toy_town", "Score 1,000,000 in the toy town"},
    {"achievement_collecting_100000_gold", "Collect 100,000 gold"},
    {"achievement_collecting_200000_gold", "Collect 200,000 gold"},
}};

// The pointer refers to the static table, so the caller must not free it; an unknown id gives
// nullptr.
const AchievementInfo* FindAchievement(std::string_view id) {
    for (const auto& a : kAchievements) {
        if (a.id == id) return &a;
    }
    return nullptr;
}

} // namespace pawvane::server
