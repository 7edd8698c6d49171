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

std::optional<KeyCode> MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back key
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_n:
        return KeyCode::N;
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
        if (const auto key = MapKey(e.key.keysym.sym)) input.QueueKey(*key, e.type == SDL_KEYDOWN);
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
