// `pawvane --screenshot FILE --after S` end to end: the executable opens its window (here on the
// offscreen driver), runs S seconds of game time and writes a PNG of the window.
#include "platform/preference_store.h"
#include "render_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Without a display the game is pointed at SDL's offscreen driver, as the render tests are, and
// at the silent audio driver. Leak checking is off for the child: closing its window unloads
// the GL driver, whose allocations a sanitizer build can then no longer name; the in-process
// tests, which keep their window open, check our code for leaks.
int RunGame(const std::string& args, std::string& out, bool silentDriver = true) {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    std::string env = silentDriver ? "env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
                                   : "env -u SDL_AUDIODRIVER ASAN_OPTIONS=detect_leaks=0 ";
    if (!display && !std::getenv("SDL_VIDEODRIVER")) env += "SDL_VIDEODRIVER=offscreen ";
    FILE* p = popen((env + PAWVANE_EXE + " " + args + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    return pclose(p);
}

TEST(AppScreenshot, WritesThePictureAfterTheGivenGameTime) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pawvane_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto png = dir / "boot.png";
    std::string out;
    const int status = RunGame("--screenshot " + png.string() +
                                   " --after 0.5 --seed 5 --data-dir " + (dir / "data").string(),
                               out);
    if (status != 0 && !InCi() && out.find("cannot open the window") != std::string::npos)
        GTEST_SKIP() << "no window here: " << out;
    ASSERT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("after 0.50 s of game time")) << out;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(nullptr, s) << IMG_GetError();
    EXPECT_EQ(450, s->w);
    EXPECT_EQ(800, s->h);
    SDL_FreeSurface(s);
    std::filesystem::remove_all(dir);
}

// With the audio drivers SDL picks by itself: on a machine without a sound card (a server, a
// container) the game says so in one line of its own, and the sound library's own complaints
// stay off the terminal.
TEST(AppScreenshot, AMachineWithoutASoundCardGetsOneLineAboutIt) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pawvane_nosound_" + std::to_string(::getpid()));
    std::string out;
    const int status = RunGame("--screenshot " + (dir / "shot.png").string() +
                                   " --after 0 --offline --data-dir " + (dir / "data").string(),
                               out, /*silentDriver=*/false);
    std::filesystem::remove_all(dir);
    if (status != 0 && !InCi() && out.find("cannot open the window") != std::string::npos)
        GTEST_SKIP() << "no window here: " << out;
    ASSERT_EQ(0, status) << out;
    EXPECT_EQ(std::string::npos, out.find("ALSA lib")) << out;
    std::istringstream lines(out);
    int audioLines = 0;
    for (std::string line; std::getline(lines, line);)
        audioLines += line.find("audio") != std::string::npos;
    EXPECT_LE(audioLines, 1) << out;
}

TEST(AppScreenshot, TheWindowOpensFullscreenWhenThePlayerLeftItSo) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pawvane_full_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "data");
    PreferenceStore(dir / "data").SetBool("WindowFullscreen", true); // as F11 left it
    const auto png = dir / "full.png";
    std::string out;
    const int status = RunGame("--screenshot " + png.string() + " --after 0 --seed 5 --data-dir " +
                                   (dir / "data").string(),
                               out);
    if (status != 0 && !InCi() && out.find("cannot open the window") != std::string::npos)
        GTEST_SKIP() << "no window here: " << out;
    ASSERT_EQ(0, status) << out;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(nullptr, s) << IMG_GetError();
    EXPECT_FALSE(s->w == 450 && s->h == 800) << "the desktop's size, not the window's";
    SDL_FreeSurface(s);
    std::filesystem::remove_all(dir);
}

// A folder the game cannot use stops it with a message screen in the window, not only words on
// the terminal: the picture is that screen (its deep blue backdrop), not the boot's.
TEST(AppScreenshot, ABadDataFolderIsToldOnScreen) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pawvane_shot_bad_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::FILE* f = std::fopen((dir / "data").c_str(), "w");
        std::fclose(f);
    }
    const auto png = dir / "message.png";
    std::string out;
    const int status = RunGame("--offline --screenshot " + png.string() +
                                   " --after 0.3 --data-dir " + (dir / "data").string(),
                               out);
    if (status != 0 && !InCi() && out.find("cannot open the window") != std::string::npos)
        GTEST_SKIP() << "no window here: " << out;
    EXPECT_NE(0, status) << out;
    EXPECT_NE(std::string::npos, out.find("a file of that name is in the way")) << out;
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(nullptr, s) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(nullptr, rgba);
    const auto* px = static_cast<const unsigned char*>(rgba->pixels) + 5 * rgba->pitch + 5 * 4;
    EXPECT_LT(px[0], 60) << "red";
    EXPECT_LT(px[1], 60) << "green";
    EXPECT_GT(px[2], px[0]) << "the backdrop is blue";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove_all(dir);
}

TEST(AppScreenshot, WithoutAWindowItSaysSoAndFails) {
    std::string out;
    const int status =
        RunGame("--screenshot /nonexistent-dir/x.png --after 0 --data-dir " +
                    (std::filesystem::temp_directory_path() / "pawvane_shot_fail").string(),
                out);
    EXPECT_NE(0, status) << out;
}

} // namespace
} // namespace pawvane::testing
