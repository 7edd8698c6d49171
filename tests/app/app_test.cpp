// The command line and the headless executable end to end.
#include "app/app_options.h"
#include "run_game.h"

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

// The bad --seconds values include -1, 12x and inf because a plain strtod call would accept them
// all, stopping at the x in 12x; the parser has to check the range and the rest of the text
// itself.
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

TEST(HeadlessApp, RunsTenMinutesOfGameTimeAndReportsEverySecond) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("pawvane-app-test-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an aborted run could otherwise supply an old
    // profile.
    std::filesystem::remove_all(dir);
    auto [status, out] = RunGame("--headless --seconds 600 --seed 3 --data-dir " + dir.string());
    EXPECT_EQ(0, status) << out;
    // 600 s at 60 frames a second is frame 36000; the next check shows that the run stops at its
    // limit.
    EXPECT_NE(std::string::npos, out.find("t=600s frame=36000"));
    EXPECT_EQ(std::string::npos, out.find("t=601s"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessApp, HelpAndBadOptions) {
    auto [helpStatus, help] = RunGame("--help");
    EXPECT_EQ(0, helpStatus);
    EXPECT_NE(std::string::npos, help.find("--data-dir"));
    auto [badStatus, bad] = RunGame("--seconds nope");
    // A bad option exits with 2, help with 0. RunGame merges standard error into the output by
    // default, so the message is found on either stream.
    EXPECT_EQ(2, badStatus);
    EXPECT_NE(std::string::npos, bad.find("--seconds needs"));
}

} // namespace
} // namespace pawvane
