// Replaying a run journal: the run played again on an engine of its own, with no window, sound,
// network or clock of its own (an in-memory store, a clock that stands still, an offline
// device), from the journal's clocks, random state, profile and input. The game's tables and
// layouts come from `assets`; a journal made with other ones is refused, naming them.
//
//     const DecodedJournal d = Decode(bytes);
//     if (!d.journal) return Refuse(d.error);
//     const ReplayOutcome o = ReplayJournal(*d.journal, ReplayLimits{});
//     if (!o.ok() || !o.Matches(d.journal->claim)) return Refuse(...);
//
// ReplayJournal runs the whole journal at once; RunReplay steps it frame by frame (the window's
// replay viewer draws its engine between steps). Single-threaded per replay: the game's managers
// keep static instances, so one replay runs at a time in a process (a server replays in worker
// processes, or one after another).
#pragma once

#include "platform/resources.h"
#include "run_journal.h"
#include "run_tally.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pawvane {

class Engine;

// What a replay may cost; a journal that would take more is refused before it starts, or as soon
// as it goes over.
struct ReplayLimits {
    uint64_t maxFrames = 60ull * 60 * 60; // an hour at 60 frames per second
    double maxGameSeconds = 60 * 60;      // an hour of game time
};

struct ReplayOutcome {
    std::string refusal; // empty when the journal was replayed to its end
    int score = 0;
    int gold = 0;
    int keys = 0;
    double gameSeconds = 0;
    uint64_t stateHash = 0;
    RunProfile profile; // the profile the run started from
    // For the summary line.
    bool finished = false; // the result screen was reached
    int dodges = 0;
    int catsUsed = 0;
    int mapsReached = 0;

    bool ok() const { return refusal.empty(); }
    // Whether the replay made what the journal claims: score, gold, keys, game time and state.
    bool Matches(const RunClaim& claim) const;
    // "score 1234, gold 56, keys 2, dodges 78, cats used 1, maps reached 2" (what the run's
    // summary says).
    std::string Summary() const;
};

// The resource names of the game's data tables: each is marked in every journal.
extern const char* const kJournalTables[6];

// "" when every file the journal marks reads the same here; else the refusal, naming them.
std::string CompareFiles(const RunJournal& journal, const Resources& assets);

class RunReplay {
public:
    // Checks the journal's files and size against `assets` and `limits` and, when they pass,
    // builds the engine ready for the first frame. `sound`: the caller brings its own audio
    // output (a window); otherwise a silent one keeps the audio sources' playback.
    RunReplay(const RunJournal& journal, const Resources& assets, const ReplayLimits& limits,
              bool sound = false);
    ~RunReplay();
    RunReplay(const RunReplay&) = delete;
    RunReplay& operator=(const RunReplay&) = delete;

    // Why the replay stopped early (refused before its start, or gone over a limit), or "".
    const std::string& refusal() const { return refusal_; }
    // No frame is left (or the replay was refused).
    bool done() const;
    // Plays the next frame: the events that came before it, then the frame. False when done.
    bool Step();
    uint64_t frame() const { return frame_; }
    uint64_t frameCount() const { return frames_; }
    // The seconds of real time the next frame took (0 when done).
    double nextFrameSeconds() const;
    // The replay's engine (to draw it); throws std::logic_error for a replay refused at its start.
    Engine& engine();
    ReplayOutcome Outcome() const;

private:
    struct Host;
    const RunJournal& journal_;
    std::unique_ptr<Host> host_;
    RunTally tally_;
    std::string refusal_;
    uint64_t frames_ = 0;
    uint64_t frame_ = 0;
    size_t run_ = 0;     // index into journal_.frames
    uint32_t inRun_ = 0; // frames of that run already played
    size_t nextEvent_ = 0;
    double maxGameSeconds_ = 0;
};

// Replays the whole journal with the game's assets (Resources::DefaultAssetsDir()) or the given
// ones.
ReplayOutcome ReplayJournal(const RunJournal& journal, const ReplayLimits& limits);
ReplayOutcome ReplayJournal(const RunJournal& journal, const ReplayLimits& limits,
                            const Resources& assets);

} // namespace pawvane
