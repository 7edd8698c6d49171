// The command line and the headless executable end to end.
#include "app/app_options.h"
#include "run_game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    // Searched for as a substring of the error, and only when ok is false.
    std::string errorPart;
};

class OptionsTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionsTest, ParsesOrNamesTheProblem) {
    const ParsedOptions p = ParseAppOptions(GetParam().args);
    EXPECT_EQ(GetParam().ok, p.options.has_value());
    if (!GetParam().ok) {
        EXPECT_NE(std::string::npos, p.error.find(GetParam().errorPart)) << p.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionsTest,
    ::testing::Values(OptionCase{{}, true, ""},
                      OptionCase{{"--headless", "--seconds", "600", "--seed", "7"}, true, ""},
                      OptionCase{{"--seconds"}, false, "--seconds"},
                      OptionCase{{"--seconds", "-1"}, false, "--seconds"},
                      OptionCase{{"--seconds", "12x"}, false, "--seconds"},
                      OptionCase{{"--seconds", "inf"}, false, "--seconds"},
                      OptionCase{{"--seed", "-3"}, false, "--seed"},
                      OptionCase{{"--data-dir"}, false, "--data-dir"},
                      OptionCase{{"--backend", "ftp://x"}, false, "--backend"},
                      OptionCase{{"--backend", "http://127.0.0.1:9"}, true, ""},
                      OptionCase{{"--replay"}, false, "--replay"},
                      OptionCase{{"--replay", "runs/best.pvj", "--headless"}, true, ""},
                      OptionCase{{"--fly"}, false, "unknown option '--fly'"}));

TEST(Options, ValuesLandInTheirFields) {
    const ParsedOptions p =
        ParseAppOptions({"--headless", "--seconds", "2.5", "--data-dir", "d", "--seed", "99"});
    // Stops the test here on a parse failure, since the lines below dereference the optional.
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->headless);
    // 2.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(2.5, p.options->seconds);
    EXPECT_EQ("d", p.options->dataDir);
    EXPECT_EQ(99u, p.options->seed);
}

int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// With no one playing, a fresh profile is walked through the story as a player tapping Skip
// would, to the lobby, where the run says once what it waits for; ten minutes of game time
// print a handful of lines, not one a second. A second start of the same profile goes straight
// to the lobby.
TEST(HeadlessApp, WalksAFreshProfileThroughTheStoryToTheLobbyAndSaysWhatItWaitsFor) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pawvane-app-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto [status, out] =
        RunGame("--headless --seconds 600 --seed 3 --data-dir " + dir.string(), false);
    EXPECT_EQ(0, status) << out;
    for (const char* line :
         {"scene PreLoad", "tapped the story's Skip", "scene Lobby",
          "waiting for a tap on the lobby's Start", "headless: 600.0 s of game time",
          "scenes PreLoad -> Lobby; 1 tap;", "ended waiting for a tap on the lobby's Start"})
        EXPECT_NE(std::string::npos, out.find(line)) << line << " in\n" << out;
    EXPECT_LT(CountLines(out), 12) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));

    auto [again, second] =
        RunGame("--headless --seconds 60 --seed 4 --data-dir " + dir.string(), false);
    EXPECT_EQ(0, again) << second;
    EXPECT_NE(std::string::npos, second.find("scenes PreLoad -> Lobby; 0 taps;")) << second;
    std::filesystem::remove_all(dir);
}

// Offline, a fresh profile needs a name before anything else: the run says so in one line, and
// the summary ends on it.
TEST(HeadlessApp, OfflineAFreshProfileWaitsForItsNicknameAndSaysSo) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pawvane-app-offline-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto [status, out] =
        RunGame("--headless --offline --seconds 60 --data-dir " + dir.string(), false);
    EXPECT_EQ(0, status) << out;
    const std::string waits = "s waiting for the nickname dialog"; // "t=0.30s waiting for ..."
    const size_t first = out.find(waits);
    ASSERT_NE(std::string::npos, first) << out;
    EXPECT_EQ(std::string::npos, out.find(waits, first + 1)) << "said once\n" << out;
    EXPECT_NE(std::string::npos, out.find("scenes PreLoad; 0 taps; ended waiting for the nickname"))
        << out;
    std::filesystem::remove_all(dir);
}

TEST(HeadlessApp, HelpAndBadOptions) {
    auto [helpStatus, help] = RunGame("--help");
    EXPECT_EQ(0, helpStatus);
    EXPECT_NE(std::string::npos, help.find("--data-dir"));
    EXPECT_NE(std::string::npos, help.find("taps through the first start"));
    auto [badStatus, bad] = RunGame("--seconds nope");
    EXPECT_EQ(2, badStatus);
    EXPECT_NE(std::string::npos, bad.find("--seconds needs"));
}

} // namespace
} // namespace pawvane
