// The autoplay demo end to end, as the executable runs it on a fresh profile: the lobby's and
// the run's tutorials, a run played by the bot to its result, the way back to the lobby, the
// summary and exit 0 — and the profile it leaves behind; and several runs in a row.
#include "app/app_options.h"
#include "journal_check.h"
#include "platform/preference_store.h"
#include "run_game.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

TEST(AutoplayOptions, AutoplayRunsHeadlessWithItsOwnTimeCapUnlessGivenOne) {
    const ParsedOptions a = ParseAppOptions({"--autoplay"});
    ASSERT_TRUE(a.options);
    EXPECT_TRUE(a.options->autoplay);
    EXPECT_TRUE(a.options->headless);
    EXPECT_EQ(a.options->seconds, 1800);
    const ParsedOptions b = ParseAppOptions({"--seconds", "60", "--autoplay"});
    ASSERT_TRUE(b.options);
    EXPECT_EQ(b.options->seconds, 60);
    const ParsedOptions c = ParseAppOptions({"--autoplay", "--runs", "3"});
    ASSERT_TRUE(c.options);
    EXPECT_EQ(c.options->runs, 3);
    EXPECT_EQ(c.options->seconds, 3 * 1800) << "each run its own time";
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--runs", "3"}, {"--autoplay", "--runs", "0"}, {"--autoplay", "--runs", "x"}}) {
        const ParsedOptions p = ParseAppOptions(bad);
        EXPECT_FALSE(p.options) << bad[1];
        EXPECT_NE(p.error.find("--runs"), std::string::npos) << p.error;
    }
}

// A time zone in which it is now about noon, as the environment setting that gives it to the
// game. A session's lobby checks the date by the game's rules: one that started a few minutes
// before local midnight would see a new day on its way back and lose its daily missions.
std::string NoonTimeZone() {
    constexpr int64_t kDay = 86400;
    const int64_t utcOfDay = static_cast<int64_t>(std::time(nullptr)) % kDay;
    int64_t ahead = ((kDay / 2 - utcOfDay) % kDay + kDay) % kDay; // local minus UTC, seconds
    if (ahead > kDay / 2) ahead -= kDay;
    // POSIX zones count west of UTC as positive: "PVZ-3" is three hours ahead.
    const int64_t west = -ahead;
    const int64_t size = west < 0 ? -west : west;
    char zone[48];
    std::snprintf(zone, sizeof zone, "TZ=PVZ%s%02d:%02d:%02d ", west < 0 ? "-" : "+",
                  static_cast<int>(size / 3600), static_cast<int>(size / 60 % 60),
                  static_cast<int>(size % 60));
    return zone;
}

TEST(Autoplay, PlaysTheTutorialAndARunToTheLobbyAndLeavesTheProfileWritten) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pawvane-autoplay-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto [status, out] =
        RunGame("--autoplay --seed 5 --data-dir " + dir.string(), false, NoonTimeZone());
    ASSERT_EQ(0, status) << out;
    std::smatch m;
    const std::regex summary("autoplay: score (\\d+), gold (\\d+), keys (\\d), dodges (\\d+), cats "
                             "used (\\d), maps reached (\\d+), after the tutorial; missions "
                             "claimed (\\d+)");
    ASSERT_TRUE(std::regex_search(out, m, summary)) << out;
    const int score = std::stoi(m[1]), gold = std::stoi(m[2]), keys = std::stoi(m[3]);
    EXPECT_GT(score, 0);
    EXPECT_GT(gold, 0);
    EXPECT_GT(std::stoi(m[4]), 10) << "the bot dodges";
    EXPECT_EQ(std::stoi(m[5]), 2) << "the lobby tutorial's new cat runs second in the relay";
    EXPECT_GE(std::stoi(m[6]), 1);
    EXPECT_NE(std::string::npos, out.find("x real time"));
    EXPECT_EQ(ExpectKeptRunsReplayAsRecorded(dir), 2) << "the tutorial and the run";

    PreferenceStore prefs(dir);
    EXPECT_TRUE(prefs.GetBool("LobbyTuto"));
    EXPECT_TRUE(prefs.GetBool("InagmeTuto"));
    EXPECT_EQ(prefs.GetInt("BestScore"), score);
    // The tutorial's coins are not paid out (it leaves without the result screen); the run's are,
    // the first box's 100, and the gold of the missions the bot claims after it, through the
    // mission popups.
    EXPECT_GE(prefs.GetInt("MyGold"), gold + 100);
    const int claimed = std::stoi(m[7]);
    EXPECT_GE(claimed, 1) << "a long run completes a score mission at least";
    int rewarded = 0;
    for (const char* list : {"missionStateList", "curMissionList"})
        for (int state : prefs.GetIntArray(list))
            rewarded += state == 3 ? 1 : 0;
    EXPECT_EQ(rewarded, claimed);
    // Back in the lobby the bot shops and opens a box with each key it holds, the run's among
    // them: every key it spends opens a box, and none is left.
    std::smatch errands;
    ASSERT_TRUE(std::regex_search(
        out, errands, std::regex("keys spent (\\d+), boxes opened (\\d+), purchases (\\d+)")))
        << out;
    EXPECT_EQ(errands[1], errands[2]);
    EXPECT_GE(std::stoi(errands[3]), 1) << "the package of the day at least";
    const std::vector<int> keyList = prefs.GetIntArray("HaveKeyList");
    ASSERT_EQ(keyList.size(), 4u);
    EXPECT_GE(std::stoi(errands[1]), keys) << "the run's keys opened boxes";
    for (int grade = 0; grade < 4; ++grade)
        EXPECT_EQ(keyList[static_cast<size_t>(grade)], 0) << "every key held used, grade " << grade;
    std::filesystem::remove_all(dir);
}

// Several runs in a row: a line each with the profile it left, and a total. Between runs the bot
// plays the lobby: the visit after the first run levels up the tutorial's cat, which it can
// afford by then, before the run's line, and
// the sixth run starts past the rating request the lobby opens after the fifth; a paid map it
// can afford it starts with gold.
TEST(Autoplay, SeveralRunsInARowShowTheProfileGrowing) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pawvane-autoplay-runs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto [status, out] = RunGame(
        "--autoplay --runs 6 --offline --seed 5 --data-dir " + dir.string(), false, NoonTimeZone());
    std::filesystem::remove_all(dir);
    ASSERT_EQ(0, status) << out;
    const std::regex line(
        "autoplay run (\\d): score (\\d+), gold (\\d+), .*; then level (\\d+), "
        "(\\d+) gold held, (\\d+) cats owned at (\\d+) levels, (\\d) in the relay");
    struct Run {
        int gold, held, owned, levels, relay;
    };
    std::vector<Run> runs;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(runs.size()) + 1);
        runs.push_back(
            {std::stoi(m[3]), std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8])});
    }
    ASSERT_EQ(runs.size(), 6u) << out;
    EXPECT_GT(runs[0].levels, runs[0].owned) << "a cat levelled up in the lobby after the first";
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_GT(runs[i].gold, 0);
        EXPECT_EQ(runs[i].relay, 2);
    }
    // From the second visit on the bot pays for paid maps' starts, so the gold held goes up and
    // down; it never goes below nothing, and the cats keep their levels.
    for (const Run& r : runs)
        EXPECT_GE(r.held, 0);
    EXPECT_GE(runs[5].levels, runs[1].levels);
    EXPECT_NE(std::string::npos, out.find("autoplay total: 6 runs, score ")) << out;
}

// The engine's work is a pure function of the seed: an offline session plays exactly as it did
// when this summary was recorded. A change of the engine (its order of callbacks, its caches, its
// contact sweep) must never move it; a change of the game's rules records it anew.
TEST(Autoplay, AnOfflineSessionWithAFixedSeedPlaysAsRecorded) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pawvane-autoplay-replay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto [status, out] =
        RunGame("--autoplay --offline --seed 5 --data-dir " + dir.string(), false, NoonTimeZone());
    EXPECT_EQ(ExpectKeptRunsReplayAsRecorded(dir), 2);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos,
              out.find("autoplay: score 13184255, gold 465, keys 3, dodges 760, cats used 2, maps "
                       "reached 4, after the tutorial; missions claimed 7; keys spent 4, boxes "
                       "opened 4, purchases 1\n"))
        << out;
    EXPECT_NE(std::string::npos, out.find("autoplay: 614.9 s of game time (the run 552.8 s) in"))
        << out;
}

} // namespace
} // namespace pawvane
