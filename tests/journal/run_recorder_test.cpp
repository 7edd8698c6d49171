// Recording runs: a run played through the player's input is journaled from the lobby's start to
// the way back, and its journal replays to the very state the run ended in.
#include "journal/journal_codec.h"
#include "journal/run_recorder.h"
#include "journal/run_replay.h"
#include "run_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

class RunRecorderTest : public testing::RunFixture {
protected:
    // Plays a run on the Forest with swipes and a skill, gives it up and leaves the result.
    void PlayARun() {
        Boot();
        SetRelay({0});
        ASSERT_TRUE(StartRun(static_cast<int>(StageSelect::Forest)));
        for (int i = 0; i < 6; ++i) {
            SwipeLeft();
            StepSeconds(1.1);
            SwipeRight();
            StepSeconds(0.7);
            SwipeUp();
        }
        GiveUp();
        ASSERT_TRUE(StepUntil([this] { return engine->Find("LobbyButton") != nullptr; }, 5));
        StepSeconds(1.5);
        Tap(Named("LobbyButton"));
        ASSERT_TRUE(StepUntil([this] { return !journals.empty(); }, 5));
        EndSession();
    }
    // The game's managers are static instances: the session ends before a replay plays.
    void EndSession() {
        recorder.reset();
        systems.reset();
        engine.reset();
    }

    std::vector<RunJournal> journals;
    std::unique_ptr<RunRecorder> recorder = std::make_unique<RunRecorder>(
        *engine, kSeed, [this](RunJournal&& j) { journals.push_back(std::move(j)); });
};

TEST_F(RunRecorderTest, ARunPlayedThroughInputReplaysToTheStateItEndedIn) {
    PlayARun();
    ASSERT_EQ(journals.size(), 1u);
    const RunJournal& j = journals[0];
    EXPECT_GT(j.claim.score, 0);
    EXPECT_GT(j.events.size(), 30u) << "the swipes and taps are in it";
    EXPECT_EQ(j.profile.relay[0], 0);
    EXPECT_EQ(j.profile.map, static_cast<int>(StageSelect::Forest));
    EXPECT_TRUE(std::any_of(j.files.begin(), j.files.end(),
                            [](const FileMark& f) { return f.name == "Levels/1000"; }));

    const DecodedJournal decoded = Decode(Encode(j));
    ASSERT_TRUE(decoded.journal) << decoded.error;
    const ReplayOutcome o = ReplayJournal(*decoded.journal, ReplayLimits{});
    ASSERT_TRUE(o.ok()) << o.refusal;
    EXPECT_EQ(o.score, j.claim.score);
    EXPECT_EQ(o.gold, j.claim.gold);
    EXPECT_EQ(o.keys, j.claim.keys);
    EXPECT_EQ(o.gameSeconds, j.claim.gameSeconds);
    EXPECT_EQ(o.stateHash, j.claim.stateHash);
    EXPECT_TRUE(o.finished);
    EXPECT_EQ(o.mapsReached, 1);
}

// One input moved by a frame, or taken out, and the run is another: the state hash tells.
TEST_F(RunRecorderTest, AJournalEditedByOneInputReplaysToAnotherState) {
    PlayARun();
    ASSERT_EQ(journals.size(), 1u);
    const RunJournal& j = journals[0];
    const auto swipe = std::find_if(j.events.begin(), j.events.end(), [](const JournalEvent& e) {
        return e.input.kind == InputEventKind::TouchMove;
    });
    ASSERT_NE(swipe, j.events.end());
    RunJournal moved = j;
    moved.events[static_cast<size_t>(swipe - j.events.begin())].input.position.x = 360;
    const ReplayOutcome o = ReplayJournal(moved, ReplayLimits{});
    ASSERT_TRUE(o.ok()) << o.refusal;
    EXPECT_FALSE(o.Matches(j.claim));
}

// A run played with chosen controls — long-ish swipes, a dead zone, big buttons mirrored left —
// is journaled with them and replays with them on an engine whose own settings are the defaults:
// to the same state, and to another when the controls are taken out.
TEST_F(RunRecorderTest, ARunWithChosenControlsReplaysWithThemToTheSameState) {
    const RunControls chosen{40, 20, 140, true};
    ASSERT_TRUE(chosen.ApplyTo(engine->settings()));
    Boot();
    SetRelay({0});
    ASSERT_TRUE(StartRun(static_cast<int>(StageSelect::Forest)));
    for (int i = 0; i < 4; ++i) {
        Swipe({-50, 0}); // a lane only past 40 pixels
        StepSeconds(1.1);
        Swipe({100, 60}); // 31 degrees: in the dead zone, no swipe
        StepSeconds(0.7);
        Swipe({100, 0});
        StepSeconds(0.7);
    }
    ASSERT_LT(Named("PauseButton").transform().position().x, 0) << "the pause is on the left";
    GiveUp(); // through the pause button, tapped where it stands
    ASSERT_TRUE(StepUntil([this] { return engine->Find("LobbyButton") != nullptr; }, 5));
    StepSeconds(1.5);
    Tap(Named("LobbyButton"));
    ASSERT_TRUE(StepUntil([this] { return !journals.empty(); }, 5));
    EndSession();
    const RunJournal& j = journals[0];
    EXPECT_EQ(j.controls, chosen);

    const DecodedJournal decoded = Decode(Encode(j));
    ASSERT_TRUE(decoded.journal) << decoded.error;
    EXPECT_EQ(decoded.journal->controls, chosen);
    const ReplayOutcome o = ReplayJournal(*decoded.journal, ReplayLimits{});
    EXPECT_TRUE(o.Matches(j.claim)) << o.refusal;

    RunJournal usual = *decoded.journal;
    usual.controls = RunControls{};
    const ReplayOutcome other = ReplayJournal(usual, ReplayLimits{});
    ASSERT_TRUE(other.ok()) << other.refusal;
    EXPECT_FALSE(other.Matches(j.claim)) << "the swipes would have counted otherwise";
}

// A mouse reports several moves a frame; only the last one counts, so one is journaled. The
// application's pause and resume are journaled where they came, and the run cut short by a quit
// (Finish) replays too.
TEST_F(RunRecorderTest, PointerMovesOfAFrameAreOneEventAndPausesAreKept) {
    Boot();
    SetRelay({0});
    ASSERT_TRUE(StartRun(static_cast<int>(StageSelect::Forest)));
    StepSeconds(1);
    for (float x : {100.0f, 140.5f, 180.0f})
        engine->input.QueueMouseMove({x, 300});
    StepFrames(1);
    engine->SendApplicationPause(true);
    StepSeconds(0.5);
    engine->SendApplicationPause(false);
    StepSeconds(2);
    recorder->Finish();
    ASSERT_EQ(journals.size(), 1u);
    const std::vector<JournalEvent>& events = journals[0].events;
    const auto moves = std::count_if(events.begin(), events.end(), [](const JournalEvent& e) {
        return e.type == JournalEventType::Input && e.input.kind == InputEventKind::MouseMove;
    });
    EXPECT_EQ(moves, 1);
    const auto move = std::find_if(events.begin(), events.end(), [](const JournalEvent& e) {
        return e.input.kind == InputEventKind::MouseMove;
    });
    ASSERT_NE(move, events.end());
    EXPECT_EQ(move->input.position, (Vector2{180, 300}));
    const auto pause = std::find_if(events.begin(), events.end(), [](const JournalEvent& e) {
        return e.type == JournalEventType::ApplicationPause;
    });
    ASSERT_NE(pause, events.end());
    EXPECT_EQ(pause->frame, move->frame + 1);
    EXPECT_FALSE(journals[0].claim.finished);

    const RunJournal j = journals[0];
    EndSession();
    const ReplayOutcome o = ReplayJournal(j, ReplayLimits{});
    EXPECT_TRUE(o.Matches(j.claim)) << o.refusal;
}

} // namespace
} // namespace pawvane
