/*
 * Plays a recorded run again on an engine built for it alone and reports what the run came to. The
 * RunReplay constructor checks the journal, then builds managers, profile, controls, scene, clocks
 * and input in that order. Step delivers the events due, ticks once with the recorded seconds and
 * lets the tally look at the frame; Outcome reads the tally and the engine wherever the stepping
 * has got to. They share refusal_: once it holds text, done() is true, Step does nothing and
 * Outcome carries no results.
 */
#include "run_replay.h"

#include "data/data_manager.h"
#include "journal_codec.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/headless_audio_output.h"
#include "platform/preference_store.h"
#include "platform/system_clock.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_input_system.h"
#include "platform/unbiased_clock.h"
#include "scenes/pre_load_scene.h"
#include "scenes/scenes.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace pawvane {

const char* const kJournalTables[6] = {"catData",     "catLevelData", "LevelData",
                                       "MissionData", "boxData",      "PackageData"};

namespace {

constexpr const char* kTutorialDoneKey = "InagmeTuto";
constexpr int kRunScene = static_cast<int>(SceneEnum::Main);

// The replay's clock stands still: a run reads no date, and a replay must not depend on one.
class StillClock final : public SystemClock {
public:
    int64_t WallSeconds() const override { return 1767225600; } // 2026-01-01T00:00:00Z
    int32_t LocalOffsetSeconds(int64_t) const override { return 0; }
    int64_t SinceBootNanoseconds() const override { return 0; }
};

// Fixed answers, so that nothing the game asks of the device can differ between two machines
// replaying the same journal.
class OfflineDevice final : public Device {
public:
    std::string SystemLanguage() const override { return "English"; }
    std::string UniqueIdentifier() override { return "replay"; }
    bool IsNetworkReachable() const override { return false; }
    bool IsDevelopmentRun() const override { return false; }
    void OpenURL(std::string_view) override {}
};

// LocalInitData goes first so that the profile's values, written after it, are the ones that
// stand.
void ApplyProfile(DataManager& dm, PreferenceStore& store, const RunProfile& p) {
    dm.LocalInitData();
    for (size_t slot = 0; slot < p.relay.size(); ++slot)
        dm.setUserStateListData(DataListType::selectCatList, static_cast<int>(slot), p.relay[slot]);
    // Bounded by both sides: with 8 levels in the profile and 6 cats here, cats 0 to 5 are written
    // and the last two levels dropped. With fewer levels than cats, the remaining cats keep what
    // LocalInitData gave them.
    for (size_t cat = 0; cat < std::min(p.catLevels.size(), dm.CatLevels.size()); ++cat)
        dm.setUserStateListData(DataListType::catLevel, static_cast<int>(cat), p.catLevels[cat]);
    dm.MapNum(p.map);
    // From level 1 to a profile at level 7 this passes 6, and 1 + 6 makes 7. Passing 7 itself
    // would end at 8.
    dm.MyLevel(p.userLevel - dm.MyLevel()); // the setter adds
    dm.BestScore(p.bestScore);
    dm.MyUserServerID(p.playerId);
    if (p.tutorialDone) store.SetBool(kTutorialDoneKey, true);
    dm.isNext = p.isNext;
    dm.currentRelayCnt = p.currentRelayCnt;
    dm.currentCoin = p.currentCoin;
    dm.currentHP = p.currentHP;
    dm.currentSP = p.currentSP;
    dm.currentScore = p.currentScore;
    dm.currentKeyValue = p.currentKeyValue;
    dm.currentSkillCnt = p.currentSkillCnt;
    dm.avoidTotal = p.avoidTotal;
    dm.destroyObsTotal = p.destroyObsTotal;
}

// Must run after the boot tick and the scene load, so that whatever they did to the clocks or the
// random generator is overwritten by the journal's values before the first replayed frame.
void RestoreClock(Engine& engine, const JournalClock& c) {
    engine.time.time = c.time;
    engine.time.unscaledTime = c.unscaledTime;
    engine.time.fixedTime = c.fixedTime;
    engine.time.frameCount = c.frameCount;
    engine.time.timeScale = c.timeScale;
    engine.SetFixedAccumulator(c.fixedAccumulator);
    engine.random.SetState(c.random);
}

} // namespace

// [SECTION] outcome ------------------------------------------------------------------------------

bool ReplayOutcome::Matches(const RunClaim& claim) const {
    // ok() comes first because a refused outcome holds zeros, which could otherwise equal a claim
    // of zeros. Game seconds are compared exactly, with no tolerance, since a faithful replay adds
    // up the same frame times.
    return ok() && score == claim.score && gold == claim.gold && keys == claim.keys &&
           gameSeconds == claim.gameSeconds && stateHash == claim.stateHash;
}

std::string ReplayOutcome::Summary() const {
    // Six ints of at most 11 characters and 56 characters of fixed text make 122, so the line
    // fits.
    char line[200];
    std::snprintf(line, sizeof line,
                  "score %d, gold %d, keys %d, dodges %d, cats used %d, maps reached %d", score,
                  gold, keys, dodges, catsUsed, mapsReached);
    return line;
}

std::string CompareFiles(const RunJournal& journal, const Resources& assets) {
    std::string differ;
    for (const FileMark& f : journal.files) {
        const std::optional<std::string> text = assets.LoadText(f.name);
        // Stays null when the file reads the same, or is absent both in the journal and here. The
        // hashes are compared only when both sides have the file.
        const char* what = nullptr;
        if (f.present && !text)
            what = " is missing here";
        else if (!f.present && text)
            what = " is new here";
        else if (text && FileTextHash(*text) != f.hash)
            what = " differs";
        if (!what) continue;
        // Collects every difference instead of stopping at the first, as in "catData differs,
        // boxData is missing here".
        differ += (differ.empty() ? "" : ", ") + f.name + what;
    }
    if (differ.empty()) return {};
    return "the run was played with other game files than this build's: " + differ;
}

// [SECTION] the replay's engine ------------------------------------------------------------------

struct RunReplay::Host {
    Host(const Resources& assetsIn, bool sound)
        : assets(assetsIn), store(PreferenceStore::InMemory()), clock(stillClock, store.get()),
          engine(Services(), 1), tweens(engine), ui(engine) {
        assets.SetReadObserver(nullptr); // the copy's reads are the replay's own
        if (!sound) audio.emplace(engine);
    }

    EngineServices Services() {
        EngineServices s;
        s.resources = &assets;
        s.prefs = store.get();
        s.clock = &clock;
        s.device = &device;
        return s;
    }

    // The order of these members matters, as they are built from top to bottom and destroyed in
    // reverse. Services() hands the engine pointers to assets, store, clock and device, so these
    // stand above it; tweens, ui and audio are built on the engine and stand below it.
    Resources assets;
    StillClock stillClock;
    std::unique_ptr<PreferenceStore> store;
    UnbiasedClock clock;
    OfflineDevice device;
    Engine engine;
    TweenSystem tweens;
    UIInputSystem ui;
    std::optional<HeadlessAudioOutput> audio;
};

// Keeps a reference to the journal, which must therefore outlive the replay; the assets are copied
// into the Host. The checks that need no engine come first, and a refusal among them leaves host_
// null.
RunReplay::RunReplay(const RunJournal& journal, const Resources& assets, const ReplayLimits& limits,
                     bool sound)
    : journal_(journal), frames_(journal.FrameCount()), maxGameSeconds_(limits.maxGameSeconds) {
    if (frames_ > limits.maxFrames) {
        refusal_ = "the run has " + std::to_string(frames_) + " frames, more than the " +
                   std::to_string(limits.maxFrames) + " a replay may play";
        return;
    }
    refusal_ = CompareFiles(journal, assets);
    if (!refusal_.empty()) return;
    // The game's managers are reached through static instances: a second game alive in the
    // process would be taken for the replay's own.
    if (DataManager::instance) {
        refusal_ = "another game is running in this process; a replay needs it to itself";
        return;
    }

    // A refusal from here on leaves host_ set, which is why done() and Outcome test both host_ and
    // refusal_.
    host_ = std::make_unique<Host>(assets, sound);
    Engine& engine = host_->engine;
    engine.Build([&] { pre_load::BuildManagers(engine); });
    engine.Tick(0); // the managers' Start, as the boot ran it long before the run
    DataManager* dm = DataManager::instance;
    if (!dm) {
        refusal_ = "the game's data managers could not be built";
        return;
    }
    // Applied after the tick, so that nothing the managers do in their Start can undo the profile.
    ApplyProfile(*dm, *host_->store, journal.profile);
    // The replay's settings live in its own store: the run's controls, not this machine's.
    if (!journal.controls.ApplyTo(engine.settings())) {
        refusal_ = "the run's controls are none a player can choose";
        return;
    }
    RegisterScenes(engine);
    engine.LoadScene(kRunScene);
    RestoreClock(engine, journal.clock);
    engine.input.SetState(journal.input);
    // Begin takes engine.time.time as the start of the run, so it has to follow RestoreClock;
    // before it, the game seconds would be counted from the boot's clock.
    tally_.Begin(engine, journal.profile);
}

RunReplay::~RunReplay() = default;

// Asks for host_ and not for refusal_, so a replay stopped midway by the time limit can still be
// drawn.
Engine& RunReplay::engine() {
    if (!host_) throw std::logic_error("a replay refused at its start has no engine");
    return host_->engine;
}

bool RunReplay::done() const {
    return !host_ || !refusal_.empty() || frame_ >= frames_;
}

double RunReplay::nextFrameSeconds() const {
    // The test of done() also guards the index: after the last frame run_ is one past the end of
    // the journal's frames.
    return done() ? 0 : journal_.frames[run_].seconds;
}

bool RunReplay::Step() {
    if (done()) return false;
    Engine& engine = host_->engine;
    // nextEvent_ only moves forward, so the events must be in frame order. With events at frames
    // 0, 0 and 3, the first Step delivers two and the fourth Step the last one, each time before
    // the tick that has to see them.
    for (; nextEvent_ < journal_.events.size() && journal_.events[nextEvent_].frame <= frame_;
         ++nextEvent_) {
        const JournalEvent& e = journal_.events[nextEvent_];
        switch (e.type) {
        case JournalEventType::Input:
            engine.input.Queue(e.input);
            break;
        case JournalEventType::ApplicationPause:
        case JournalEventType::ApplicationResume:
            engine.SendApplicationPause(e.type == JournalEventType::ApplicationPause);
            break;
        }
    }
    engine.Tick(journal_.frames[run_].seconds);
    tally_.AfterFrame(engine);
    ++frame_;
    // Equal frame times are stored once with a count. For entries of 0.016 s three times and 0.033
    // s once, the first three Steps use entry 0, then run_ becomes 1 and inRun_ starts again at 0.
    if (++inRun_ == journal_.frames[run_].count) {
        ++run_;
        inRun_ = 0;
    }
    // Measured from the journal's starting clock, not from zero: a run that began at 500 s with a
    // limit of 3600 s is stopped once the clock passes 4100 s. This frame was played, so Step
    // still returns true; the next call returns false.
    if (engine.time.time - journal_.clock.time > maxGameSeconds_) {
        char why[120];
        std::snprintf(why, sizeof why, "the replay went over its limit of %.0f s of game time",
                      maxGameSeconds_);
        refusal_ = why;
    }
    return true;
}

ReplayOutcome RunReplay::Outcome() const {
    ReplayOutcome o;
    o.refusal = refusal_;
    o.profile = journal_.profile;
    if (!host_ || !refusal_.empty()) return o;
    // Set in the returned copy only. An outcome asked for midway carries the numbers so far but is
    // not ok(), and the replay itself can go on stepping.
    if (frame_ < frames_) o.refusal = "the replay stopped before the run's last frame";
    const RunClaim now = tally_.Claim(host_->engine);
    o.score = now.score;
    o.gold = now.gold;
    o.keys = now.keys;
    o.gameSeconds = now.gameSeconds;
    o.stateHash = now.stateHash;
    o.finished = tally_.finished;
    o.dodges = tally_.dodges;
    o.catsUsed = tally_.catsUsed;
    o.mapsReached = tally_.mapsReached;
    return o;
}

// [SECTION] whole replays ------------------------------------------------------------------------

ReplayOutcome ReplayJournal(const RunJournal& journal, const ReplayLimits& limits,
                            const Resources& assets) {
    RunReplay replay(journal, assets, limits);
    while (replay.Step()) {
    }
    return replay.Outcome();
}

// The temporary Resources lives until the full return expression is done, which covers the whole
// replay.
ReplayOutcome ReplayJournal(const RunJournal& journal, const ReplayLimits& limits) {
    return ReplayJournal(
        journal, limits,
        Resources(Resources::DefaultAssetsDir(), Resources::DefaultGeneratedDir()));
}

} // namespace pawvane
