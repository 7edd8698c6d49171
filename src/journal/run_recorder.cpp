/*
 * Records a run by following the engine's frame callbacks. BeforeFrame notices the switch into the
 * run scene and calls Begin, which snapshots the starting state and hooks the recorder into input
 * and resources. From then on frame times, input events and layout reads gather in one journal,
 * with the count of frames begun as the stamp for events. AfterFrame updates the tally and calls
 * Finish once the run is left, which unhooks the recorder, fills in the claim and hands the
 * journal to the sink.
 */
#include "run_recorder.h"

#include "data/data_manager.h"
#include "journal_codec.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "run_replay.h"

#include <algorithm>

namespace pawvane {

namespace {

constexpr int kRunScene = static_cast<int>(SceneEnum::Main);
constexpr const char* kTutorialDoneKey = "InagmeTuto";
constexpr std::string_view kLayoutPrefix = "Levels/";
// Room for a long run's input without growing (the bot queues about 2000 in 500 s).
constexpr size_t kReservedEvents = 4096;

JournalClock CaptureClock(const Engine& engine) {
    JournalClock c;
    c.time = engine.time.time;
    c.unscaledTime = engine.time.unscaledTime;
    c.fixedTime = engine.time.fixedTime;
    c.frameCount = engine.time.frameCount;
    c.fixedAccumulator = engine.fixedAccumulator();
    c.timeScale = engine.time.timeScale;
    c.random = engine.random.state();
    return c;
}

} // namespace

RunProfile CaptureProfile(const Engine& engine) {
    RunProfile p;
    DataManager* dm = DataManager::instance;
    // Without a data manager the struct's defaults stand, tutorialDone true among them.
    if (!dm) return p;
    for (size_t slot = 0; slot < p.relay.size(); ++slot)
        p.relay[slot] = EntryOr0(dm->selectCatArr, static_cast<int>(slot));
    p.catLevels = dm->CatLevels;
    p.map = dm->MapNum();
    p.userLevel = dm->MyLevel();
    p.bestScore = dm->BestScore();
    p.playerId = dm->MyUserServerID();
    const PreferenceStore* prefs = engine.services().prefs;
    // The key's presence counts, not its value; with no preference store this is false.
    p.tutorialDone = prefs && prefs->HasKey(kTutorialDoneKey);
    p.isNext = dm->isNext;
    p.currentRelayCnt = dm->currentRelayCnt;
    p.currentCoin = dm->currentCoin;
    p.currentHP = dm->currentHP;
    p.currentSP = dm->currentSP;
    p.currentScore = dm->currentScore;
    p.currentKeyValue = dm->currentKeyValue;
    p.currentSkillCnt = dm->currentSkillCnt;
    p.avoidTotal = dm->avoidTotal;
    p.destroyObsTotal = dm->destroyObsTotal;
    return p;
}

RunRecorder::RunRecorder(Engine& engine, uint64_t sessionSeed, Sink onRunEnd)
    : engine_(engine), sessionSeed_(sessionSeed), onRunEnd_(std::move(onRunEnd)) {
    engine_.AddSystem(*this);
}

RunRecorder::~RunRecorder() {
    // A run still being recorded is dropped here, not handed to the sink; call Finish first to
    // keep it. The hooks must go because they point at this object.
    if (recording_) {
        engine_.input.SetRecorder(nullptr);
        if (Resources* r = engine_.services().resources) r->SetReadObserver(nullptr);
    }
    engine_.RemoveSystem(*this);
}

void RunRecorder::BeforeFrame(double realSeconds) {
    // Tested before the frame runs, so the frame that performs the switch becomes frame 0. A
    // switch from the run scene to itself does not start a run.
    if (!recording_ && engine_.sceneSwitchPending() && engine_.nextSceneBuildIndex() == kRunScene &&
        engine_.activeSceneBuildIndex() != kRunScene)
        Begin();
    if (!recording_) return;
    journal_.AddFrame(realSeconds);
    // Raised before the frame runs, so anything queued from here on is stamped with the next
    // frame: once frame 0 has begun, events get 1.
    ++frames_;
}

void RunRecorder::Begin() {
    journal_ = RunJournal{};
    journal_.events.reserve(kReservedEvents);
    journal_.sessionSeed = sessionSeed_;
    journal_.build = std::string(DataManager::ServerVersion);
    journal_.profile = CaptureProfile(engine_);
    // The settings change in the lobby only, so the run's controls are those it starts with.
    journal_.controls = RunControls::Of(engine_.settings());
    // Clock, random state and input must be taken before the frame advances them, or a replay
    // would start from a different point.
    journal_.clock = CaptureClock(engine_);
    journal_.input = engine_.input.state();
    if (Resources* r = engine_.services().resources) {
        // Tables are marked up front, while OnLoadText adds layouts as the run reads them. A table
        // that does not load is still marked, as absent.
        for (const char* table : kJournalTables) {
            const std::optional<std::string> text = r->LoadText(table);
            Mark(table, text ? &*text : nullptr);
        }
        r->SetReadObserver(this);
    }
    engine_.input.SetRecorder(this);
    tally_.Begin(engine_, journal_.profile);
    frames_ = 0;
    recording_ = true;
}

void RunRecorder::AfterFrame() {
    if (!recording_) return;
    tally_.AfterFrame(engine_);
    // Checked after the tally has counted this frame, so the claim includes the last one. A portal
    // keeps the next scene at kRunScene, and recording goes on.
    if (engine_.nextSceneBuildIndex() != kRunScene || engine_.quitRequested()) Finish();
}

void RunRecorder::Finish() {
    if (!recording_) return;
    // Cleared first, so a second call returns at once and the sink receives a run one time.
    recording_ = false;
    engine_.input.SetRecorder(nullptr);
    if (Resources* r = engine_.services().resources) r->SetReadObserver(nullptr);
    journal_.claim = tally_.Claim(engine_);
    if (onRunEnd_) onRunEnd_(std::move(journal_));
    // The journal was moved from if there was a sink, so it is reset to a known empty state.
    journal_ = RunJournal{};
}

void RunRecorder::OnApplicationPause(bool paused) {
    if (!recording_) return;
    journal_.events.push_back(
        {frames_,
         paused ? JournalEventType::ApplicationPause : JournalEventType::ApplicationResume,
         {}});
}

void RunRecorder::OnQueued(const InputEvent& event) {
    // A pointer's moves between two frames with nothing queued between them come to its last
    // position (a move only sets it), so one of them is journaled: a mouse reports many a frame.
    if (event.kind == InputEventKind::MouseMove && !journal_.events.empty()) {
        JournalEvent& last = journal_.events.back();
        // Merging needs the same frame and a move as the latest entry. Move, press, move stays
        // three events, since the press depends on where the pointer was; three moves in a row
        // become one with the last position.
        if (last.frame == frames_ && last.type == JournalEventType::Input &&
            last.input.kind == InputEventKind::MouseMove) {
            last.input.position = event.position;
            return;
        }
    }
    journal_.events.push_back({frames_, JournalEventType::Input, event});
}

void RunRecorder::OnLoadText(std::string_view name, const std::string* text) {
    if (name.starts_with(kLayoutPrefix)) Mark(name, text);
}

void RunRecorder::Mark(std::string_view name, const std::string* text) {
    const bool known = std::any_of(journal_.files.begin(), journal_.files.end(),
                                   [&](const FileMark& f) { return f.name == name; });
    // The first mark of a name stands, so a layout read again in a later scene adds nothing.
    if (known) return;
    // A missing file gets hash 0 and present false; the flag is what tells it apart from a text.
    journal_.files.push_back({std::string(name), text ? FileTextHash(*text) : 0, text != nullptr});
}

} // namespace pawvane
