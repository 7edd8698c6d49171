// Window pixels through the letterbox to the game's virtual screen, and SDL events to the
// engine's input, pause and quit. No window needed: SDL events are plain structs.
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "render/input_mapper.h"
#include "render/letterbox.h"

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

// One row of the mapping table. The window size decides the scale and the bars, and `want` is
// given even for points in a bar, where the mapped value runs past the picture instead of being
// clamped.
struct MapCase {
    const char* what;
    int windowW, windowH;
    float x, y;   // window pixels, origin top-left
    Vector2 want; // virtual pixels, origin bottom-left
    bool onScreen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// `MapCase`; without it a failing case is printed as raw bytes.
void PrintTo(const MapCase& c, std::ostream* os) {
    *os << c.what;
}

class LetterboxTable : public ::testing::TestWithParam<MapCase> {};

TEST_P(LetterboxTable, MapsWindowToVirtual) {
    const MapCase& c = GetParam();
    const Letterbox box(c.windowW, c.windowH);
    const Vector2 v = box.WindowToVirtual(c.x, c.y);
    // The tolerance covers the viewport being whole pixels: at 1920 x 1080 the picture is 607.5
    // wide in theory but 608 as drawn, which shifts the mapped x by a fraction of a virtual pixel.
    EXPECT_NEAR(c.want.x, v.x, 0.75f) << c.what;
    EXPECT_NEAR(c.want.y, v.y, 0.75f) << c.what;
    // The result of the mapping is what gets tested for being on screen, and the edges count as
    // inside: (0, 1280) and (720, 0) are both expected to pass.
    EXPECT_EQ(c.onScreen, Letterbox::OnScreen(v)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTable,
    ::testing::Values(
        MapCase{"exact size, top-left", 720, 1280, 0, 0, {0, 1280}, true},
        MapCase{"exact size, bottom-right", 720, 1280, 720, 1280, {720, 0}, true},
        MapCase{"half size, centre", 360, 640, 180, 320, {360, 640}, true},
        // Landscape 1920 x 1080: scale 1080/1280, picture 607.5 wide centred, bars at the sides.
        MapCase{"wide, centre", 1920, 1080, 960, 540, {360, 640}, true},
        MapCase{"wide, left bar", 1920, 1080, 100, 540, {-659, 640}, false},
        MapCase{"wide, picture's left edge", 1920, 1080, 656, 1080, {0, 0}, true},
        // Tall 720 x 2000: scale 1, bars above and below (360 each).
        MapCase{"tall, top bar", 720, 2000, 360, 100, {360, 1540}, false},
        MapCase{"tall, picture's top", 720, 2000, 360, 360, {360, 1280}, true},
        MapCase{"tall, picture's bottom", 720, 2000, 0, 1640, {0, 0}, true}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores and must be unique in the
        // suite, so "tall, top bar" becomes "tall__top_bar". Two captions that differ only in
        // punctuation would clash.
        std::string name = param.param.what;
        // The cast matters because `isalnum` is undefined for negative values, which a plain
        // `char` can hold.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Letterbox, ViewportKeepsNineBySixteenCentred) {
    const Letterbox wide(1920, 1080);
    EXPECT_EQ(1080, wide.viewport().height);
    // 1080 * 9 / 16 is 607.5, expected to round up to 608, which leaves bars of 656 on each side.
    EXPECT_EQ(608, wide.viewport().width);
    EXPECT_EQ((1920 - 608) / 2, wide.viewport().x);
    const Letterbox tall(720, 2000);
    EXPECT_EQ(360, tall.viewport().y);
    // A window shrunk to nothing still gives a drawable viewport.
    EXPECT_GE(Letterbox(0, 0).viewport().width, 1);
}

// Counts the engine's pause, resume and quit callbacks, so a test can tell a message sent once
// from one sent twice.
class PauseRecorder : public Component {
public:
    int pauses = 0, resumes = 0, quits = 0;

protected:
    // The conditional picks one of the two counters itself, not a copy, so the increment lands in
    // the member.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationQuit() override { ++quits; }
};

// Gives every test its own engine and mapper, so held keys, pause state or a pending fullscreen
// request can't leak from one test to the next.
class InputMapperTest : public ::testing::Test {
protected:
    // The window size passed here must agree with `box`. At 360 x 640 one window pixel is two
    // virtual pixels.
    void Send(const SDL_Event& e) { mapper.Handle(e, engine, box, 360, 640); }
    // `SDL_Event` is a union, so only the member that belongs to `type` is filled. The button's
    // `state` stays zero, which leaves `type` alone to tell a press from a release.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        Send(e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Send(e);
    }
    void Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        Send(e);
    }

    Engine engine;
    Letterbox box{360, 640};
    InputMapper mapper;
};

TEST_F(InputMapperTest, MouseDragArrivesInVirtualPixelsWithYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 600);
    Mouse(SDL_MOUSEMOTION, 160, 600);
    // Input is read after `BeginFrame`, so the press and the motion sent before it show up in the
    // same frame, with the later position: 160 * 2 = 320, not 200.
    engine.input.BeginFrame();
    EXPECT_TRUE(engine.input.GetMouseButtonDown(0));
    EXPECT_NEAR(320, engine.input.mousePosition().x, 0.01f);
    EXPECT_NEAR(80, engine.input.mousePosition().y, 0.01f); // 40 px from the bottom, doubled
    Mouse(SDL_MOUSEBUTTONUP, 160, 600);
    engine.input.BeginFrame();
    EXPECT_TRUE(engine.input.GetMouseButtonUp(0));
}

TEST_F(InputMapperTest, TouchesAreTheInputAndTheirMadeUpMouseIsDropped) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window: 0.5 * 360 = 180 and 0.25 * 640 = 160
    // pixels from the top, so the virtual point is (360, (640 - 160) * 2 = 960).
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Send(e);
    // Same spot as the finger, but marked with the id SDL gives to mouse events it makes from
    // touches. If it got through, one tap would count as both a touch and a click.
    Mouse(SDL_MOUSEBUTTONDOWN, 180, 160, SDL_TOUCH_MOUSEID);
    engine.input.BeginFrame();
    ASSERT_EQ(1, engine.input.touchCount());
    EXPECT_EQ(3, engine.input.GetTouch(0).fingerId);
    EXPECT_NEAR(360, engine.input.GetTouch(0).position.x, 0.01f);
    EXPECT_NEAR(960, engine.input.GetTouch(0).position.y, 0.01f);
    EXPECT_FALSE(engine.input.GetMouseButton(0));
}

// Uses its own engine and letterbox instead of the fixture, whose 360 x 640 window has no bars.
// The picture here spans roughly x 437 to 843.
TEST(InputMapperBars, PressInABarIsIgnoredButADragOverTheEdgeEnds) {
    Engine engine;
    const Letterbox wide(1280, 720); // bars left and right of a 405 px wide picture
    InputMapper mapper;
    auto button = [&](Uint32 type, int x) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = 360;
        mapper.Handle(e, engine, wide, 1280, 720);
    };
    button(SDL_MOUSEBUTTONDOWN, 50); // in the left bar
    engine.input.BeginFrame();
    EXPECT_FALSE(engine.input.GetMouseButtonDown(0));
    button(SDL_MOUSEBUTTONDOWN, 640); // on the picture
    // A release must be passed on wherever it happens once the press was accepted; otherwise the
    // button would stay held after a drag that ends in a bar.
    button(SDL_MOUSEBUTTONUP, 1200);  // released in the right bar
    engine.input.BeginFrame();
    EXPECT_TRUE(engine.input.GetMouseButtonUp(0));
}

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode key;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "key " << c.sdl;
}

// Takes `WithParamInterface` rather than `TestWithParam`, because the fixture already derives from
// `::testing::Test` and a second copy of that base would be ambiguous.
class KeyTable : public InputMapperTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTable, KeyReachesTheGameOncePerPress) {
    Key(SDL_KEYDOWN, GetParam().sdl);
    // The auto-repeat arrives while the key is held; a single release afterwards must still leave
    // the key up.
    Key(SDL_KEYDOWN, GetParam().sdl, /*repeat=*/true);
    engine.input.BeginFrame();
    EXPECT_TRUE(engine.input.GetKeyDown(GetParam().key));
    Key(SDL_KEYUP, GetParam().sdl);
    engine.input.BeginFrame();
    EXPECT_TRUE(engine.input.GetKeyUp(GetParam().key));
    EXPECT_FALSE(engine.input.GetKey(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(KeyCase{SDLK_LEFT, KeyCode::LeftArrow},
                      KeyCase{SDLK_RIGHT, KeyCode::RightArrow}, KeyCase{SDLK_UP, KeyCode::UpArrow},
                      KeyCase{SDLK_DOWN, KeyCode::DownArrow}, KeyCase{SDLK_SPACE, KeyCode::Space},
                      KeyCase{SDLK_ESCAPE, KeyCode::Escape}, KeyCase{SDLK_AC_BACK, KeyCode::Escape},
                      KeyCase{SDLK_n, KeyCode::N}, KeyCase{SDLK_RETURN, KeyCode::Return}));

// The player's bindings are undone in the mapper: the game gets the action's default key.
TEST_F(InputMapperTest, ARemappedKeyReachesTheGameAsItsActionsDefaultKey) {
    // Asserted, not just expected, since the table below means nothing unless both bindings were
    // accepted.
    ASSERT_EQ(engine.keyBindings().Bind(KeyCode::LeftArrow, 'a'), KeyBindings::Outcome::Bound);
    ASSERT_EQ(engine.keyBindings().Bind(KeyCode::Return, key_id::kF1 + 2),
              KeyBindings::Outcome::Bound);
    const struct {
        SDL_Keycode sdl;
        // `Count` lies one past the keys the loop visits, so it never equals `k` and every game
        // key is then expected to be silent.
        KeyCode want; // Count: nothing
    } cases[] = {{SDLK_a, KeyCode::LeftArrow},
                 {SDLK_LEFT, KeyCode::Count},
                 {SDLK_F3, KeyCode::Return},
                 {SDLK_RETURN, KeyCode::Count},
                 {SDLK_KP_ENTER, KeyCode::Count}};
    for (const auto& c : cases) {
        Key(SDL_KEYDOWN, c.sdl);
        engine.input.BeginFrame();
        // Checks all game keys, so a press that also leaks through under its old meaning fails
        // too.
        for (size_t k = 0; k < static_cast<size_t>(KeyCode::Count); ++k)
            EXPECT_EQ(engine.input.GetKeyDown(static_cast<KeyCode>(k)),
                      static_cast<KeyCode>(k) == c.want)
                << "SDL key " << c.sdl << ", game key " << k;
        // Released before the next row, so no key is still held when that row looks for a new
        // press.
        Key(SDL_KEYUP, c.sdl);
        engine.input.BeginFrame();
    }
}

TEST_F(InputMapperTest, F11AndAltReturnAskForFullscreenAndReachNoGame) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        bool fullscreen;
    };
    // Either Alt key turns Return or keypad Enter into the request, while Shift does not:
    // Shift+Return still reaches the game as Return.
    const Case cases[] = {{SDLK_F11, KMOD_NONE, true},
                          {SDLK_RETURN, KMOD_LALT, true},
                          {SDLK_KP_ENTER, KMOD_RALT, true},
                          {SDLK_RETURN, KMOD_NONE, false},
                          {SDLK_RETURN, KMOD_LSHIFT, false}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.key.keysym.sym = c.key;
        e.key.keysym.mod = c.mod;
        // Press and release both come before `BeginFrame`, so a tap shorter than a frame must
        // still be reported as a key down.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            e.type = type;
            Send(e);
        }
        engine.input.BeginFrame();
        EXPECT_EQ(c.fullscreen, mapper.TakeFullscreenToggle()) << c.key << " " << c.mod;
        EXPECT_EQ(!c.fullscreen, engine.input.GetKeyDown(KeyCode::Return)) << c.key << " " << c.mod;
        // Taking the request clears it, so the call above must be the only earlier one in this
        // pass.
        EXPECT_FALSE(mapper.TakeFullscreenToggle()) << "taken once";
    }
}

TEST_F(InputMapperTest, FocusAndMinimisePauseOnceAndCloseQuits) {
    auto& rec = engine.CreateObject("Recorder").AddComponent<PauseRecorder>();
    engine.FlushAwake();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED); // already paused: not sent twice
    EXPECT_EQ(1, rec.pauses);
    // Both events end the same pause, and the count is read after the pair, so the test leaves
    // open which of them resumes.
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(1, rec.resumes);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    // Quitting has two effects within the one `Handle` call, with no frame run in between: the
    // engine's flag is set and the component is told.
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(1, rec.quits);
}

} // namespace
} // namespace pawvane::render
