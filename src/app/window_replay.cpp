// The replay viewer: `pawvane --replay FILE` with a display. The journal plays again in the
// window at the pace it was recorded, with pause, x2 and x8 (the on-screen buttons, or Space to
// pause, Right and Left for faster and slower, Escape or the window's close to stop). The
// player's own input goes to the viewer's controls, never into the run.
#include "journal/run_replay.h"
#include "platform/engine.h"
#include "render/audio_output.h"
#include "render/game_window.h"
#include "render/renderer.h"
#include "replay_app.h"
#include "replay_controls.h"
#include "shell/sound_catalog.h"
#include "window_app.h"

#include <algorithm>
#include <cstdio>

namespace pawvane {

namespace {

// Journal frames one window frame may play at most: x8 of a 60 Hz run at 60 Hz, and room for a
// slow window; beyond it the replay slows down rather than never drawing.
constexpr int kMaxStepsPerFrame = 32;
constexpr int kViewerFrameRate = 60;

// The speed one step faster (+1) or slower (-1) than `speed`.
int NextSpeed(int speed, int step) {
    const auto& s = ReplayControls::kSpeeds;
    const auto at = std::find(s.begin(), s.end(), speed) - s.begin();
    const auto next = std::clamp<std::ptrdiff_t>(at + step, 0, std::ssize(s) - 1);
    return s[static_cast<size_t>(next)];
}

} // namespace

int RunWindowedReplay(const AppOptions& options) {
    const std::optional<RunJournal> journal = ReadReplayJournal(options);
    if (!journal) return 1;
    RunReplay replay(*journal, ReplayAssets(options), PlayerReplayLimits(), /*sound=*/true);
    if (!replay.refusal().empty()) return RefuseReplay(options, replay.refusal());
    Engine& engine = replay.engine();
    render::WindowOptions windowOptions;
    windowOptions.title = "Pawvane replay";
    windowOptions.vsync = options.screenshot.empty();
    render::GameWindow window(windowOptions);
    render::Renderer renderer(engine, window);
    // Drawn once a window frame, however many journal frames it plays.
    engine.RemoveSystem(renderer);
    render::AudioOutput audio(engine);
    audio.CheckClips(AllClipNames());
    ReplayControls controls(engine);
    // The window's events go to an engine of their own: the viewer reads them there.
    Engine viewer;

    bool paused = false;
    int speed = 1;
    double owed = 0; // real time the replay is behind, at its speed
    const double runStart = engine.time.time;
    const bool screenshot = !options.screenshot.empty();
    window.WaitForNextFrame(0);
    while (!viewer.quitRequested()) {
        window.PumpEvents(viewer);
        viewer.input.BeginFrame();
        const Input& in = viewer.input;
        ReplayControls::Button pressed = ReplayControls::Button::None;
        if (in.GetMouseButtonDown(0)) pressed = ReplayControls::At(in.mousePosition());
        for (int t = 0; t < in.touchCount(); ++t)
            if (in.GetTouch(t).phase == TouchPhase::Began)
                pressed = ReplayControls::At(in.GetTouch(t).position);
        if (in.GetKeyDown(KeyCode::Space) || pressed == ReplayControls::Button::Pause)
            paused = !paused;
        if (in.GetKeyDown(KeyCode::RightArrow)) speed = NextSpeed(speed, +1);
        if (in.GetKeyDown(KeyCode::LeftArrow)) speed = NextSpeed(speed, -1);
        if (pressed >= ReplayControls::Button::Speed1 && pressed <= ReplayControls::Button::Speed8)
            speed = ReplayControls::kSpeeds[static_cast<size_t>(pressed) - 1];
        if (in.GetKeyDown(KeyCode::Escape)) viewer.Quit();

        const double seconds =
            screenshot ? 1.0 / kViewerFrameRate : window.WaitForNextFrame(kViewerFrameRate);
        if (!paused && !replay.done()) owed += seconds * speed;
        for (int steps = 0;
             steps < kMaxStepsPerFrame && !replay.done() && owed >= replay.nextFrameSeconds();
             ++steps) {
            owed -= replay.nextFrameSeconds();
            replay.Step();
        }
        if (replay.done()) owed = 0;
        controls.Show(paused, speed, replay.done(), engine.time.time - runStart);
        renderer.Render();
        if (screenshot && engine.time.time - runStart >= options.screenshotAfter) break;
        window.Present();
    }
    if (!replay.refusal().empty())
        std::fprintf(stderr, "pawvane: the replay stopped: %s\n", replay.refusal().c_str());
    if (screenshot) return WriteFrameShot(window, options.screenshot, engine.time.time - runStart);
    return 0;
}

} // namespace pawvane
