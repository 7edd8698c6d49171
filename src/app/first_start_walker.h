// FirstStartWalker: what a headless run does when no bot plays. It goes through the boot's
// first-start screens as a player tapping through them would — the story is skipped with its
// Skip button, pressed where it is on screen — and names, in one sentence, what the game waits
// for when a tap is not enough: a nickname to be typed, a newer version of the game, the backend's
// sign-in, the lobby's Start button. It never types, swipes or starts a run; --autoplay does.
//
// Step() runs after a frame; a press it makes is released at the next one.
#pragma once

#include "platform/math.h"

#include <chrono>

namespace pawvane {

class Engine;

// Whether the boot waits on the network: signing in, checking the version, with nothing on
// screen for the player to do.
bool BootWaitsOnTheNetwork();

// The network answers in real time, while the headless loop runs game time as fast as it can:
// a boot that waits gets a little real time per frame, as a device's frame would give it, so
// the game-time budget is not spent before the first reply.
inline constexpr auto kNetworkWaitPerFrame = std::chrono::milliseconds(1);

class FirstStartWalker {
public:
    struct Step {
        const char* tapped = nullptr; // what was pressed in this step, if anything
        const char* waits = nullptr;  // what the game waits for, or nullptr when it goes on
    };

    explicit FirstStartWalker(Engine& engine) : engine_(engine) {}

    Step Walk();
    int taps() const { return taps_; }

private:
    static constexpr int kFinger = 4;

    Step Look();
    bool Press(const char* objectName);

    Engine& engine_;
    bool fingerDown_ = false;
    Vector2 at_{};
    int taps_ = 0;
    const char* waits_ = nullptr;
};

} // namespace pawvane
