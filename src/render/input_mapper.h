// SDL events to the engine: pointer and keys into Engine::input, focus and minimise into the
// application-pause event, the close button into the quit path.
//
// Pointer positions go through the letterbox into whole virtual pixels (0..720 x 0..1280, y up), so
// the game sees the same screen whatever the window's size and the swipe threshold means the
// same distance everywhere. A press that begins in a letterbox bar is ignored; a press that
// began on the screen is followed wherever it goes, so a swipe that runs over the edge still
// ends. SDL's mouse events made up from touches are dropped: the touch itself is the input.
//
// Keys go through the player's bindings (KeyBindings::Feed), which queue each action's default
// key, or take the press when the controls page waits for a new key.
//
// F11 and Alt+Return belong to the window, not the game: they ask for the fullscreen switch
// (TakeFullscreenToggle) and the game never sees them, so Alt+Return presses no button.
#pragma once

#include "letterbox.h"

#include <SDL.h>

namespace pawvane {
class Engine;
class UIInputSystem;
} // namespace pawvane

namespace pawvane::render {

class InputMapper {
public:
    // `window` is the letterbox over the window size in SDL's window coordinates (the unit of
    // mouse events); touch positions arrive as fractions of the window and are scaled to it.
    void Handle(const SDL_Event& event, Engine& engine, const Letterbox& window, int windowWidth,
                int windowHeight);
    // The window lost focus or was minimised (and the game was sent its application pause).
    bool paused() const { return paused_; }
    // Whether the fullscreen switch was asked for since the last call (an even number of asks
    // cancel out).
    bool TakeFullscreenToggle() {
        const bool toggle = fullscreenToggles_ % 2 == 1;
        fullscreenToggles_ = 0;
        return toggle;
    }
    // Where typed text and backspace go (the UI's selected text input); null: nowhere.
    UIInputSystem* textTarget = nullptr;

private:
    void SetPaused(Engine& engine, bool paused);

    bool mouseDown_ = false;
    bool paused_ = false;
    unsigned activeFingers_ = 0; // bit per finger id 0..31 that began on the screen
    int fullscreenToggles_ = 0;
};

} // namespace pawvane::render
