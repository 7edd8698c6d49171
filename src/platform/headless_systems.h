// The engine systems of a run without a window: tweens, UI input and the silent audio output.
// The headless app and the test fixture make one right after their engine (and drop it before
// the engine); the window app makes its own set with the real audio output.
#pragma once

#include "headless_audio_output.h"
#include "tween/tween_system.h"
#include "ui/ui_input_system.h"

namespace pawvane {

class HeadlessSystems {
public:
    explicit HeadlessSystems(Engine& engine) : tweens(engine), ui(engine), audio(engine) {}

    TweenSystem tweens;
    UIInputSystem ui;
    HeadlessAudioOutput audio;
};

} // namespace pawvane
