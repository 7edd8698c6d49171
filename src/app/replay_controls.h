// The replay viewer's controls: pause, x1, x2 and x8 along the bottom of the screen, with a line
// saying what plays. They are drawn by the replayed engine (a UI root of their own, kept apart
// from the run's objects) but take no events there: the player's clicks go to the viewer, never
// into the run, which plays only the input it recorded.
#pragma once

#include "platform/math.h"

#include <array>
#include <string>

namespace pawvane {

class Engine;
class Label;

class ReplayControls {
public:
    enum class Button { Pause, Speed1, Speed2, Speed8, None };
    static constexpr std::array<int, 3> kSpeeds{1, 2, 8};

    // Builds the controls into `engine` (persistent, so that a portal's scene switch keeps them).
    explicit ReplayControls(Engine& engine);

    // The button under a point of the virtual screen (origin bottom left, y up, as the input
    // reports it), or None.
    static Button At(Vector2 screen);
    // The status line: "REPLAY x2", "PAUSED", "REPLAY OVER", with the run's time.
    void Show(bool paused, int speed, bool over, double runSeconds);

private:
    Label* status_ = nullptr;
    std::array<Label*, 4> captions_{};
};

} // namespace pawvane
