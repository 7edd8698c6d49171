#include "autoplay.h"

#include "app_services.h"
#include "autoplay_bot.h"
#include "data/data_manager.h"
#include "first_start_walker.h"
#include "headless_app.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/headless_systems.h"
#include "run/game_controller.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace pawvane {

namespace {

enum class Stage { Boot, Lobby, Run, Done };

} // namespace

std::string AutoplaySummary::Line() const {
    char line[256];
    std::snprintf(
        line, sizeof line,
        "autoplay: score %d, gold %d, keys %d, dodges %d, cats used %d, maps reached %d%s", score,
        gold, keys, dodges, catsUsed, mapsReached, tutorialPlayed ? ", after the tutorial" : "");
    std::string text = line;
    if (missionsClaimed > 0) text += "; missions claimed " + std::to_string(missionsClaimed);
    return text;
}

AutoplaySummary PlayAutoplay(Engine& engine, double maxGameSeconds, double frameSeconds) {
    AutoplaySummary s;
    AutoplayBot bot(engine);
    Stage stage = Stage::Boot;
    int scene = -1;
    int dodgesBefore = 0;
    bool runDone = false;
    double runStart = -1;
    while (engine.time.time < maxGameSeconds && !engine.quitRequested()) {
        // A switch pending before the frame is a scene the frame builds, also when it is the run
        // scene again (a portal). Told by the switch, not by the controller's address: the new
        // scene's controller may be made where the last one was freed.
        const bool switching = engine.sceneSwitchPending();
        engine.Tick(frameSeconds);
        DataManager* dm = DataManager::instance;
        if (switching || engine.activeSceneBuildIndex() != scene) {
            scene = engine.activeSceneBuildIndex();
            const GameController* controller = GameController::instance;
            bot.OnSceneStart();
            if (scene == static_cast<int>(SceneEnum::Main) && controller &&
                !controller->isTutorial) {
                if (s.mapsReached == 0) {
                    dodgesBefore = dm ? dm->avoidTotal : 0;
                    runStart = engine.time.time;
                }
                ++s.mapsReached;
            }
            if (scene == static_cast<int>(SceneEnum::Main) && controller && controller->isTutorial)
                s.tutorialPlayed = true;
        }
        if (!dm || engine.sceneSwitchPending()) continue;
        switch (stage) {
        case Stage::Boot:
            // The real boot: the bot answers its dialogs and holds its story until the lobby.
            if (scene == static_cast<int>(SceneEnum::Lobby)) {
                stage = Stage::Lobby;
                break;
            }
            bot.Step();
            if (BootWaitsOnTheNetwork()) std::this_thread::sleep_for(kNetworkWaitPerFrame);
            break;
        case Stage::Lobby:
            if (scene == static_cast<int>(SceneEnum::Main)) {
                stage = Stage::Run;
                break;
            }
            if (scene != static_cast<int>(SceneEnum::Lobby)) break;
            if (runDone && !(UIManager::instance && bot.MissionsPending(*UIManager::instance))) {
                s.missionsClaimed = bot.missionsClaimed();
                s.finished = true;
                stage = Stage::Done;
                break;
            }
            bot.Step(); // the bot claims the run's missions and presses Start as a player does
            break;
        case Stage::Run:
            if (scene == static_cast<int>(SceneEnum::Lobby)) {
                stage = Stage::Lobby;
                break;
            }
            if (GameController* gc = GameController::instance) {
                if (!gc->isTutorial && gc->maxHP > 0 && !gc->isGameStart && !runDone) {
                    // The result: what the run made, before the way back clears the counters.
                    runDone = true;
                    s.score = gc->RunScore();
                    s.gold = gc->UserGold();
                    s.keys = gc->keyScoreCnt;
                    s.dodges = dm->avoidTotal - dodgesBefore;
                    s.catsUsed = dm->currentRelayCnt;
                    s.runSeconds = engine.time.time - runStart;
                }
            }
            bot.Step();
            break;
        case Stage::Done:
            break;
        }
        if (stage == Stage::Done) break;
    }
    s.gameSeconds = engine.time.time;
    return s;
}

int RunAutoplay(const AppOptions& options) {
    AppServices app(options);
    Engine& engine = app.engine();
    HeadlessSystems systems(engine);
    const auto start = std::chrono::steady_clock::now();
    const AutoplaySummary s = PlayAutoplay(engine, options.seconds, kHeadlessFrameSeconds);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s\n", s.Line().c_str());
    std::printf("autoplay: %.1f s of game time (the run %.1f s) in %.3f s of wall time, %.0fx real "
                "time\n",
                s.gameSeconds, s.runSeconds, wall, wall > 0 ? s.gameSeconds / wall : 0.0);
    engine.Quit();
    if (!s.finished) {
        std::fprintf(stderr, "autoplay: no result within %.0f s of game time\n", options.seconds);
        return 1;
    }
    return 0;
}

} // namespace pawvane
