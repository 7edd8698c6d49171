/*
 * Plays whole runs by ticking the engine frame by frame and letting the bot act after a tick, on
 * input the next tick takes in. A stage follows the scene on show and decides what to read and
 * whether the bot steps. One summary is filled in two parts, the run's counters at its result and
 * the lobby's errands and profile once those are done, and only then joins the session. The rest
 * formats summaries and sessions as text, and the command-line entry prints them and turns an
 * unfinished session into a failing exit code.
 */
#include "autoplay.h"

#include "app_services.h"
#include "autoplay_bot.h"
#include "data/cat_enums.h"
#include "data/data_manager.h"
#include "first_start_walker.h"
#include "headless_app.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/headless_systems.h"
#include "run/game_controller.h"
#include "scene_starts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <thread>

namespace pawvane {

namespace {

// Lobby and Run alternate until enough runs are recorded. A tutorial run passes through Run too,
// but leaves no result behind, so the lobby after it records nothing.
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
    text += "; keys spent " + std::to_string(keysSpent) + ", boxes opened " +
            std::to_string(boxesOpened) + ", purchases " + std::to_string(purchases);
    return text;
}

// A new field must still fit the 320 bytes with its number: snprintf cuts a longer line short
// instead of overrunning.
std::string AutoplaySummary::RunLine(int number) const {
    char line[320];
    std::snprintf(line, sizeof line,
                  "autoplay run %d: score %d, gold %d, keys %d, dodges %d, cats used %d, maps "
                  "reached %d, missions claimed %d, keys spent %d, boxes opened %d, purchases %d; "
                  "then level %d, %d gold held, %d cats owned at %d levels, %d in the relay",
                  number, score, gold, keys, dodges, catsUsed, mapsReached, missionsClaimed,
                  keysSpent, boxesOpened, purchases, userLevel, goldHeld, catsOwned, catLevels,
                  relayCats);
    return line;
}

// What the runs made is added up, but the profile is a state and comes from the last run alone:
// with 300 and 500 gold made and 450, then 700 held, the line says 800 gold and a profile of 700.
std::string AutoplaySession::TotalLine() const {
    AutoplaySummary sum;
    for (const AutoplaySummary& r : runs) {
        sum.score += r.score;
        sum.gold += r.gold;
        sum.keys += r.keys;
        sum.dodges += r.dodges;
        sum.missionsClaimed += r.missionsClaimed;
        sum.keysSpent += r.keysSpent;
        sum.boxesOpened += r.boxesOpened;
        sum.purchases += r.purchases;
    }
    // back() on an empty vector is undefined, so a session without runs reports a profile of
    // zeros.
    const AutoplaySummary last = runs.empty() ? AutoplaySummary{} : runs.back();
    char line[320];
    std::snprintf(line, sizeof line,
                  "autoplay total: %zu runs, score %d, gold %d, keys %d, dodges %d, missions "
                  "claimed %d, keys spent %d, boxes opened %d, purchases %d; the profile ends at "
                  "level %d with %d gold, %d cats owned at %d levels, %d in the relay",
                  runs.size(), sum.score, sum.gold, sum.keys, sum.dodges, sum.missionsClaimed,
                  sum.keysSpent, sum.boxesOpened, sum.purchases, last.userLevel, last.goldHeld,
                  last.catsOwned, last.catLevels, last.relayCats);
    return line;
}

namespace {

// The profile as the lobby shows it after a run.
void ReadProfile(DataManager& dm, AutoplaySummary& s) {
    s.userLevel = dm.MyLevel();
    s.goldHeld = dm.MyGold();
    s.catsOwned = 0;
    s.catLevels = 0;
    for (size_t c = 0; c < dm.CatStateArr.size(); ++c)
        if (dm.CatStateArr[c] != static_cast<int>(CatState::none)) {
            ++s.catsOwned;
            // An owned cat counts for at least one level, even with no entry in CatLevels: levels
            // 0 and 3 and a missing one add up to 1 + 3 + 1 = 5.
            s.catLevels += c < dm.CatLevels.size() ? std::max(1, dm.CatLevels[c]) : 1;
        }
    // Zero is a cat's index and a negative number an empty slot, so slots of 2, -1 and 0 count as
    // two cats.
    s.relayCats = static_cast<int>(std::count_if(dm.selectCatArr.begin(), dm.selectCatArr.end(),
                                                 [](int c) { return c >= 0; }));
}

} // namespace

AutoplaySession PlayAutoplay(Engine& engine, double maxGameSeconds, double frameSeconds, int runs) {
    AutoplaySession session;
    AutoplaySummary s;
    AutoplayBot bot(engine);
    Stage stage = Stage::Boot;
    SceneStarts starts;
    int dodgesBefore = 0;
    bool runDone = false;
    bool tutorialPlayed = false;
    // The bot's counts before this run's lobby: claims, keys spent, boxes opened, purchases.
    std::array<int, 4> before{};
    double runStart = -1;
    while (engine.time.time < maxGameSeconds && !engine.quitRequested()) {
        starts.BeforeFrame(engine);
        engine.Tick(frameSeconds);
        // Read again after each tick, since the frame may have created or replaced the instance.
        DataManager* dm = DataManager::instance;
        const bool began = starts.AfterFrame(engine);
        const int scene = starts.scene();
        if (began) {
            const GameController* controller = GameController::instance;
            bot.OnSceneStart();
            if (scene == static_cast<int>(SceneEnum::Main) && controller &&
                !controller->isTutorial) {
                // Only the first map sets the baselines; a later map of the same run just adds to
                // the count. This works because s is cleared after each recorded run.
                if (s.mapsReached == 0) {
                    dodgesBefore = dm ? dm->avoidTotal : 0;
                    runStart = engine.time.time;
                }
                ++s.mapsReached;
            }
            if (scene == static_cast<int>(SceneEnum::Main) && controller && controller->isTutorial)
                tutorialPlayed = true;
        }
        // The scene's start is already noted above; the bot only holds still, so that it does not
        // press anything in a scene about to go.
        if (!dm || engine.sceneSwitchPending()) continue;
        switch (stage) {
        case Stage::Boot:
            // The real boot: the bot answers its dialogs and holds its story until the lobby.
            if (scene == static_cast<int>(SceneEnum::Lobby)) {
                stage = Stage::Lobby;
                break;
            }
            bot.Step();
            // Replies come in wall time while these frames run as fast as they can; without the
            // sleep the wait could use up maxGameSeconds before an answer arrives.
            if (BootWaitsOnTheNetwork()) std::this_thread::sleep_for(kNetworkWaitPerFrame);
            break;
        case Stage::Lobby:
            if (scene == static_cast<int>(SceneEnum::Main)) {
                stage = Stage::Run;
                break;
            }
            if (scene != static_cast<int>(SceneEnum::Lobby)) break;
            // While errands are pending the bot keeps stepping below, so its counts still grow for
            // the run just played.
            if (runDone && !(UIManager::instance && bot.ErrandsPending(*UIManager::instance))) {
                // Back from a run, its missions claimed, the shopping done and the boxes open:
                // its line, then the next run or the end.
                const std::array<int, 4> now{bot.missionsClaimed(), bot.keysSpent(),
                                             bot.boxesOpened(), bot.purchases()};
                // The bot counts over the whole session, so a run's share is a difference: 5
                // claims now and 3 before make 2.
                s.missionsClaimed = now[0] - before[0];
                s.keysSpent = now[1] - before[1];
                s.boxesOpened = now[2] - before[2];
                s.purchases = now[3] - before[3];
                before = now;
                s.finished = true;
                // The flag stays set once the tutorial was seen, so only the first recorded run
                // may carry it.
                s.tutorialPlayed = tutorialPlayed && session.runs.empty();
                s.gameSeconds = engine.time.time;
                ReadProfile(*dm, s);
                session.runs.push_back(s);
                s = AutoplaySummary{};
                runDone = false;
                if (static_cast<int>(session.runs.size()) >= runs) {
                    stage = Stage::Done;
                    break;
                }
            }
            bot.Step(); // the bot plays the lobby and presses Start as a player does
            break;
        case Stage::Run:
            if (scene == static_cast<int>(SceneEnum::Lobby)) {
                stage = Stage::Lobby;
                break;
            }
            if (GameController* gc = GameController::instance) {
                // A false isGameStart can also mean that the run has not begun; maxHP above zero
                // has to tell the two apart. runDone makes this a single reading, on the first
                // frame that shows the result.
                if (!gc->isTutorial && gc->maxHP > 0 && !gc->isGameStart && !runDone) {
                    // The result: what the run made, before the way back clears the counters.
                    runDone = true;
                    s.score = gc->RunScore();
                    s.gold = gc->UserGold();
                    s.keys = gc->keyScoreCnt;
                    // avoidTotal runs on across runs: 40 at the first map and 57 here give 17
                    // dodges.
                    s.dodges = dm->avoidTotal - dodgesBefore;
                    s.catsUsed = dm->currentRelayCnt;
                    s.runSeconds = engine.time.time - runStart;
                }
            }
            // Stepping goes on after the result, because it is the bot that presses the way back
            // to the lobby.
            bot.Step();
            break;
        case Stage::Done:
            break;
        }
        // The breaks above leave only the switch; this one ends the loop.
        if (stage == Stage::Done) break;
    }
    // False when time ran out or the engine was asked to quit first; a run still under way then is
    // not in the list.
    session.finished = static_cast<int>(session.runs.size()) >= runs;
    session.gameSeconds = engine.time.time;
    return session;
}

int RunAutoplay(const AppOptions& options) {
    AppServices app(options);
    Engine& engine = app.engine();
    // Declared after app, so it is destroyed first, while the engine it was given still exists.
    HeadlessSystems systems(engine);
    // Started after the services are built, so their setup does not count against the speed.
    const auto start = std::chrono::steady_clock::now();
    const AutoplaySession session =
        PlayAutoplay(engine, options.seconds, kHeadlessFrameSeconds, options.runs);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A single run that was not finished takes the other branch and prints just a total of 0 runs.
    if (options.runs == 1 && !session.runs.empty()) {
        std::printf("%s\n", session.runs[0].Line().c_str());
    } else {
        for (size_t i = 0; i < session.runs.size(); ++i)
            std::printf("%s\n", session.runs[i].RunLine(static_cast<int>(i) + 1).c_str());
        std::printf("%s\n", session.TotalLine().c_str());
    }
    double runSeconds = 0;
    for (const AutoplaySummary& r : session.runs)
        runSeconds += r.runSeconds;
    // 600 s of game time in 2.5 s of wall time prints as 240x.
    std::printf("autoplay: %.1f s of game time (the run%s %.1f s) in %.3f s of wall time, %.0fx "
                "real time\n",
                session.gameSeconds, session.runs.size() > 1 ? "s" : "", runSeconds, wall,
                wall > 0 ? session.gameSeconds / wall : 0.0);
    // Comes before both returns, because the destructor of app expects the engine to have quit.
    engine.Quit();
    if (!session.finished) {
        std::fprintf(stderr, "autoplay: %zu of %d runs within %.0f s of game time\n",
                     session.runs.size(), options.runs, options.seconds);
        return 1;
    }
    return 0;
}

} // namespace pawvane
