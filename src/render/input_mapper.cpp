#include "input_mapper.h"

#include "platform/engine.h"
#include "platform/ui/ui_input_system.h"

#include <cmath>
#include <optional>

namespace pawvane::render {
namespace {

bool IsFullscreenKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

// The physical key as the bindings name it. SDL gives a printable key as its unshifted
// character already; the others are looked up. Keypad Enter is Enter.
std::optional<KeyId> WindowKey(SDL_Keycode key) {
    using namespace key_id;
    if (key >= 0 && key < 128) {
        const KeyId id = key;
        return KeyBindings::Bindable(id) ? std::optional<KeyId>(id) : std::nullopt;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return kF1 + (key - SDLK_F1);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kKeypad0 + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_LEFT:
        return kLeft;
    case SDLK_RIGHT:
        return kRight;
    case SDLK_UP:
        return kUp;
    case SDLK_DOWN:
        return kDown;
    case SDLK_KP_ENTER:
        return kReturn;
    case SDLK_KP_0:
        return kKeypad0;
    case SDLK_INSERT:
        return kInsert;
    case SDLK_HOME:
        return kHome;
    case SDLK_END:
        return kEnd;
    case SDLK_PAGEUP:
        return kPageUp;
    case SDLK_PAGEDOWN:
        return kPageDown;
    case SDLK_LSHIFT:
        return kLeftShift;
    case SDLK_RSHIFT:
        return kRightShift;
    case SDLK_LCTRL:
        return kLeftCtrl;
    case SDLK_RCTRL:
        return kRightCtrl;
    case SDLK_LALT:
        return kLeftAlt;
    case SDLK_RALT:
        return kRightAlt;
    case SDLK_AC_BACK:
        return kPhoneBack;
    default:
        return std::nullopt;
    }
}

// Whole virtual pixels: finer than that means nothing to a swipe or a button, and a run's
// journal keeps whole positions in a byte or two instead of a float's four.
Vector2 Whole(Vector2 p) {
    return {std::round(p.x), std::round(p.y)};
}

} // namespace

// Minimising can bring both a focus loss and a minimise event. Comparing with the stored state
// lets the engine hear of the pause once, and a focus gain while already running sends nothing.
void InputMapper::SetPaused(Engine& engine, bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    engine.SendApplicationPause(paused);
}

void InputMapper::Handle(const SDL_Event& e, Engine& engine, const Letterbox& box, int windowWidth,
                         int windowHeight) {
    Input& input = engine.input;
    switch (e.type) {
    case SDL_QUIT:
        engine.Quit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetPaused(engine, true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED)
            SetPaused(engine, false);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (textTarget && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE)
            textTarget->TypeBackspace(); // repeats too, as editing expects
        if (e.key.repeat) break;         // the game wants presses, not the keyboard's auto-repeat
        if (IsFullscreenKey(e.key.keysym)) {
            if (e.type == SDL_KEYDOWN) ++fullscreenToggles_;
            break;
        }
        // The player's binding is undone here, before the engine's input queue: the game and a
        // run's journal see the action's default key, so replays need no bindings of their own.
        if (const auto key = WindowKey(e.key.keysym.sym))
            engine.keyBindings().Feed(*key, e.type == SDL_KEYDOWN, input);
        break;
    case SDL_TEXTINPUT:
        if (textTarget) textTarget->TypeText(e.text.text);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const Vector2 p =
            box.WindowToVirtual(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            if (!Letterbox::OnScreen(p) || mouseDown_) break;
            mouseDown_ = true;
            input.QueueMouseButton(true, Whole(p));
        } else if (mouseDown_) {
            mouseDown_ = false;
            input.QueueMouseButton(false, Whole(p));
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        input.QueueMouseMove(Whole(
            box.WindowToVirtual(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto id = static_cast<int>(e.tfinger.fingerId & 31);
        const unsigned bit = 1u << id;
        const Vector2 p = box.WindowToVirtual(e.tfinger.x * static_cast<float>(windowWidth),
                                              e.tfinger.y * static_cast<float>(windowHeight));
        if (e.type == SDL_FINGERDOWN) {
            if (!Letterbox::OnScreen(p) || (activeFingers_ & bit)) break;
            activeFingers_ |= bit;
            input.QueueTouchBegin(id, Whole(p));
        } else if (activeFingers_ & bit) {
            if (e.type == SDL_FINGERMOTION) {
                input.QueueTouchMove(id, Whole(p));
            } else {
                activeFingers_ &= ~bit;
                input.QueueTouchEnd(id, Whole(p));
            }
        }
        break;
    }
    default:
        break;
    }
}

} // namespace pawvane::render
