// The desktop window's own behaviour: fullscreen on F11 and Alt+Return (told to the app, which
// remembers it), the smallest size it can be made, the logo for its icon, and the frame rate the
// loop draws at in the background and in the battery setting.
#include "render/game_window.h"
#include "render/sprite_texture.h"
#include "render_fixture.h"

#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Drives a real SDL window by its event queue and by direct size calls, then reads back what the
// window, the engine's input and the app's callback saw. PushKey feeds a key through the same
// PumpEvents call that handles real events. Tests that change the window's size or callback put
// them back before they end, so later use of the window starts from the old state. The frame rate
// cases call a static function and need no window at all.
class GameWindowTest : public RenderFixture {
protected:
    void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        // The release follows the press in the same pump, so no key is still held when the next
        // PushKey comes.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(window->sdl());
            e.key.keysym.sym = key;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        }
        window->PumpEvents(*engine);
    }
};

TEST_F(GameWindowTest, F11AndAltReturnSwitchFullscreenAndTellTheApp) {
    std::vector<bool> told;
    window->onFullscreenChanged = [&told](bool on) { told.push_back(on); };
    int w0 = 0, h0 = 0;
    window->windowSize(w0, h0);
    PushKey(SDLK_F11);
    if (!window->fullscreen()) {
        // The callback holds a reference to the local `told`, so it must be cleared on this early
        // way out as well as at the end.
        window->onFullscreenChanged = nullptr;
        GTEST_SKIP() << "this video driver has no fullscreen";
    }
    EXPECT_EQ(told, std::vector<bool>{true});
    PushKey(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    engine->input.BeginFrame();
    EXPECT_FALSE(engine->input.GetKeyDown(KeyCode::Return)) << "Alt+Return presses no button";
    PushKey(SDLK_RETURN);
    EXPECT_FALSE(window->fullscreen()) << "a plain Return is the game's";
    window->onFullscreenChanged = nullptr;
    window->SetFullscreen(false);
    SDL_SetWindowSize(window->sdl(), w0, h0);
}

TEST_F(GameWindowTest, TheWindowNeverShrinksBelowAReadableSize) {
    int w0 = 0, h0 = 0;
    window->windowSize(w0, h0);
    SDL_SetWindowSize(window->sdl(), 200, 200);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window->sdl(), &w, &h);
    EXPECT_EQ(w, render::WindowOptions{}.minWidth);
    EXPECT_EQ(h, render::WindowOptions{}.minHeight);
    // w and h are used twice: above for the minimum SDL was given, here for the size the window
    // really has after 200 x 200 was asked for.
    window->windowSize(w, h);
    EXPECT_GE(w, render::WindowOptions{}.minWidth);
    EXPECT_GE(h, render::WindowOptions{}.minHeight);
    SDL_SetWindowSize(window->sdl(), w0, h0);
}

TEST_F(GameWindowTest, TheIconIsTheAtlassLogo) {
    const render::SpriteTexture& sprites = renderer->sprites();
    const render::AtlasEntry* logo = sprites.Find("Logo_Global");
    ASSERT_NE(nullptr, logo);
    const render::Image icon =
        sprites.atlas().image.Region(logo->x, logo->y, logo->width, logo->height);
    ASSERT_EQ(icon.width(), logo->width);
    int opaque = 0;
    // Each comparison adds 0 or 1, so this counts nearly solid pixels. For a 64 x 64 icon more
    // than 1024 of the 4096 must pass.
    for (const render::Rgba8 p : icon.pixels())
        opaque += p.a > 200;
    EXPECT_GT(opaque, icon.width() * icon.height() / 4) << "the badge, not an empty corner";
    EXPECT_EQ(icon.at(icon.width() / 2, icon.height() / 2),
              sprites.atlas().image.at(logo->x + logo->width / 2, logo->y + logo->height / 2));
    window->SetIcon(icon);
}

struct RateCase {
    int target;
    bool background;
    int cap;
    int expected;
};

TEST(GameWindowFrameRate, BackgroundDrawsAFewFramesAndTheCapHolds) {
    // In the foreground the lower of target and cap wins: 60 under a cap of 30 gives 30, and 30
    // under 60 stays 30. A zero on either side sets no limit, so the other value decides. In the
    // background both 60 and 30 as cap give 5.
    const RateCase cases[] = {
        {60, false, 60, 60}, {60, false, 30, 30}, {60, true, 60, 5},  {60, true, 30, 5},
        {30, false, 60, 30}, {0, false, 60, 60},  {0, false, 30, 30}, {60, false, 0, 60},
    };
    for (const RateCase& c : cases)
        EXPECT_EQ(c.expected, render::GameWindow::FrameRate(c.target, c.background, c.cap))
            << c.target << (c.background ? " background" : "") << " cap " << c.cap;
}

} // namespace
} // namespace pawvane::testing
