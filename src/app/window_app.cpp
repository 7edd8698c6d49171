#include "window_app.h"

#include "app_services.h"
#include "platform/frame_time_snap.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/startup_error.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_input_system.h"
#include "render/audio_output.h"
#include "render/game_window.h"
#include "render/image.h"
#include "render/quality_probe.h"
#include "render/renderer.h"
#include "run_cues_reader.h"
#include "scenes/message_screen.h"
#include "shell/sound_catalog.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

namespace pawvane {
namespace {

// A screenshot run steps game time at the rate a player's frames would, without waiting for
// the clock: S seconds of game time come out the same however fast the machine draws.
constexpr double kScreenshotFrameSeconds = 1.0 / 60.0;

int TakeScreenshot(const AppOptions& options, Engine& engine, render::GameWindow& window) {
    const auto frames =
        static_cast<int64_t>(std::llround(options.screenshotAfter / kScreenshotFrameSeconds));
    for (int64_t f = 0; f < std::max<int64_t>(frames, 1) && !engine.quitRequested(); ++f) {
        window.PumpEvents(engine);
        engine.Tick(kScreenshotFrameSeconds);
        if (f + 1 < frames) window.Present();
    }
    return WriteFrameShot(window, options.screenshot, engine.time.time);
}

// The window follows the player's fullscreen setting every frame, so a change on the settings
// page shows at once (the renderer follows the others itself).
void FollowSettings(const PlayerSettings& settings, render::GameWindow& window) {
    if (settings.On(Setting::Fullscreen) != window.fullscreen())
        window.SetFullscreen(settings.On(Setting::Fullscreen));
}

// The first start picks the graphics preset by a short measurement of this machine's drawing.
void ChooseQuality(PlayerSettings& settings, render::GameWindow& window,
                   const render::Renderer& renderer) {
    int w = 0, h = 0;
    window.drawableSize(w, h);
    const double ms = render::QualityProbe::MeasureMs(renderer.sprites(), w, h);
    const GraphicsQuality quality = render::QualityProbe::Choose(ms);
    settings.Set(Setting::Quality, static_cast<int>(quality));
    static constexpr const char* kNames[] = {"low", "medium", "high"};
    std::printf("pawvane: graphics preset %s (a probe frame took %.1f ms)\n",
                kNames[static_cast<int>(quality)], ms);
}

void SetLogoIcon(render::GameWindow& window, const render::Renderer& renderer) {
    const render::AtlasEntry* logo = renderer.sprites().Find("Logo_Global");
    if (!logo) return;
    window.SetIcon(
        renderer.sprites().atlas().image.Region(logo->x, logo->y, logo->width, logo->height));
}

// The message screen in a window of its own, until its button (true) or the window's close
// (false); a screenshot run takes its picture of it instead (true when written).
bool ShowMessage(const AppOptions& options, const MessageScreenText& message) {
    // Only the UI's language is read from the assets (when there are any): the screen's texts
    // are its own.
    Resources resources(options.assetsDir.empty() ? Resources::DefaultAssetsDir()
                                                  : options.assetsDir);
    EngineServices services;
    services.resources = &resources;
    Engine engine(services);
    render::WindowOptions windowOptions;
    windowOptions.vsync = options.screenshot.empty();
    render::GameWindow window(windowOptions);
    TweenSystem tweens(engine);
    UIInputSystem ui(engine);
    render::Renderer renderer(engine, window);
    SetLogoIcon(window, renderer);
    bool pressed = false;
    BuildMessageScreen(engine, message, [&] { pressed = true; });
    if (!options.screenshot.empty()) return TakeScreenshot(options, engine, window) == 0;
    window.WaitForNextFrame(0);
    while (!pressed && !engine.quitRequested()) {
        window.PumpEvents(engine);
        engine.Tick(window.WaitForNextFrame(engine.targetFrameRate));
        window.Present();
    }
    return pressed;
}

// What was kept aside, told before the game starts.
MessageScreenText KeptNotice(const std::vector<KeptFiles>& kept) {
    MessageScreenText m{"Some of your files could not be read", {}, "Continue"};
    for (const KeptFiles& k : kept)
        m.text += (m.text.empty() ? "" : "\n\n") + k.Describe();
    return m;
}

} // namespace

int WriteFrameShot(render::GameWindow& window, const std::filesystem::path& png,
                   double gameSeconds) {
    int w = 0, h = 0;
    window.drawableSize(w, h);
    const render::Image shot = render::Image::ReadFramebuffer(w, h);
    window.Present();
    if (!shot.SavePng(png)) return 1;
    std::printf("pawvane: wrote %s (%dx%d) after %.2f s of game time\n", png.string().c_str(), w, h,
                gameSeconds);
    return 0;
}

int RunWindowed(const AppOptions& options) {
    std::unique_ptr<AppServices> services;
    try {
        services = std::make_unique<AppServices>(options, GameClocks::Device);
    } catch (const StartupError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        ShowMessage(options, {"Pawvane cannot start", e.problem() + "\n\n" + e.advice(), "Quit"});
        return 1;
    }
    AppServices& app = *services;
    if (!app.kept().empty()) {
        const bool goOn = ShowMessage(options, KeptNotice(app.kept()));
        if (!options.screenshot.empty()) return goOn ? 0 : 1; // the picture is of the notice
        if (!goOn) {
            app.engine().Quit();
            return 0;
        }
    }
    Engine& engine = app.engine();
    render::WindowOptions windowOptions;
    const bool screenshot = !options.screenshot.empty();
    windowOptions.vsync = !screenshot;
    PlayerSettings& settings = engine.settings();
    // --battery is the frame-rate cap of 30, kept for the next starts as the player's setting.
    if (options.batterySaver) settings.Set(Setting::FrameRateCap, 30);
    windowOptions.fullscreen = settings.On(Setting::Fullscreen);
    render::GameWindow window(windowOptions);
    window.onFullscreenChanged = [&settings](bool on) { settings.Set(Setting::Fullscreen, on); };
    // Systems run in the order added: tweens and UI input as headless, then drawing and sound.
    TweenSystem tweens(engine);
    UIInputSystem ui(engine);
    window.SetTextTarget(&ui);
    render::Renderer renderer(engine, window);
    renderer.reducedMotion = options.reducedMotion; // for this start only
    if (!screenshot && !settings.Chosen(Setting::Quality))
        ChooseQuality(settings, window, renderer);
    FollowSettings(settings, window);
    renderer.scene().runCues = ReadRunCues;
    render::AudioOutput audio(engine);
    audio.CheckClips(AllClipNames());
    SetLogoIcon(window, renderer);
    std::printf("pawvane: seed %" PRIu64 ", %s\n", app.seed(), window.glRenderer());

    int code = 0;
    if (!options.screenshot.empty()) {
        code = TakeScreenshot(options, engine, window);
    } else {
        FrameTimeSnap snap;
        window.WaitForNextFrame(0);
        while (!engine.quitRequested()) {
            window.PumpEvents(engine);
            FollowSettings(settings, window);
            // Read every frame: the game sets its target rate as it boots.
            const int rate = render::GameWindow::FrameRate(
                engine.targetFrameRate, window.inBackground(), settings.Get(Setting::FrameRateCap));
            engine.Tick(snap.Next(window.WaitForNextFrame(rate), rate));
            window.Present();
        }
    }
    if (!engine.quitRequested()) engine.Quit();
    return code;
}

} // namespace pawvane
