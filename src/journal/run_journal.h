// RunJournal: everything a run depends on, so that it can be played again exactly — the engine's
// clocks and random generator as its first frame began, the profile it started from, a mark of
// each table and layout file it read, the real time of every frame and every input event with
// the frame it arrived in; and what the run claims to have made, to compare a replay with.
//
// A run is the run scenes from the lobby's start to the frame that leaves for the lobby again
// (portals included). Its frames are numbered from 0, the frame that builds the first run scene.
// journal_codec.h writes it in our own binary format (see README.md beside this file).
#pragma once

#include "platform/input.h"
#include "platform/random.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pawvane {

class PlayerSettings;

// The mark of one file the run read, by resource name ("catData", "Levels/1003"): a hash of its
// text (FileTextHash), or absent when the run looked for it and there was none.
struct FileMark {
    std::string name;
    uint64_t hash = 0;
    bool present = true;
    friend bool operator==(const FileMark&, const FileMark&) = default;
};

// The profile values a run reads as it starts, and the carry-over block of the data manager.
struct RunProfile {
    std::string playerId;       // the backend's player id ("" when never signed in)
    std::array<int, 4> relay{}; // cat index (CIdx) per relay slot, -1 for an empty one
    std::vector<int> catLevels; // the catLevel list, by CIdx
    int map = 1000;             // MapNum: the map the run starts on
    int userLevel = 1;          // MyLevel
    int bestScore = 0;          // BestScore before the run
    bool tutorialDone = true;   // false: the run is the in-run tutorial
    // The carry-over block and run counters (DataManager's fields of the same names).
    bool isNext = false;
    int currentRelayCnt = 0;
    int currentCoin = 0;
    float currentHP = 0;
    float currentSP = 0;
    float currentScore = 0;
    int currentKeyValue = 0;
    int currentSkillCnt = 0;
    int avoidTotal = 0;
    int destroyObsTotal = 0;
    friend bool operator==(const RunProfile&, const RunProfile&) = default;
};

// The player's control settings a run was played with (the PlayerSettings of the same names):
// they turn its input into swipes and taps, so a replay plays with them, never with the settings
// of the machine it runs on. The defaults are what every run had before they could be chosen.
struct RunControls {
    int swipeDistance = 60; // pixels
    int deadZone = 0;       // degrees
    int buttonSize = 100;   // percent
    bool leftHanded = false;
    friend bool operator==(const RunControls&, const RunControls&) = default;

    static RunControls Of(const PlayerSettings& settings);
    // Whether each is one of its setting's choices.
    bool Valid() const;
    // Sets them on `settings` (a replay's own); false, setting nothing, when they are not Valid.
    bool ApplyTo(PlayerSettings& settings) const;
};

// The engine's clocks as the run's first frame began (before it ran).
struct JournalClock {
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    int64_t frameCount = 0;
    double fixedAccumulator = 0;
    float timeScale = 1;
    Random::State random{1, 0, 0, 0};
    friend bool operator==(const JournalClock&, const JournalClock&) = default;
};

// `count` frames in a row that each took `seconds` of real time.
struct FrameRun {
    uint32_t count = 0;
    double seconds = 0;
    friend bool operator==(const FrameRun&, const FrameRun&) = default;
};

enum class JournalEventType : uint8_t { Input, ApplicationPause, ApplicationResume };

// An event that came in before frame `frame` ran.
struct JournalEvent {
    uint32_t frame = 0;
    JournalEventType type = JournalEventType::Input;
    InputEvent input; // Input only
    friend bool operator==(const JournalEvent& a, const JournalEvent& b) {
        return a.frame == b.frame && a.type == b.type &&
               (a.type != JournalEventType::Input ||
                (a.input.kind == b.input.kind && a.input.key == b.input.key &&
                 a.input.down == b.input.down && a.input.fingerId == b.input.fingerId &&
                 a.input.position == b.input.position));
    }
};

// What the run made, as the recording saw it at its last frame.
struct RunClaim {
    int score = 0;
    int gold = 0;
    int keys = 0;
    double gameSeconds = 0; // game time from the first frame to the end of the last
    uint64_t stateHash = 0; // RunStateHash after the last frame
    bool finished = false;  // the result screen was reached (not a tutorial, not cut short)
    friend bool operator==(const RunClaim&, const RunClaim&) = default;
};

struct RunJournal {
    uint64_t sessionSeed = 0; // the seed the game was started with (for the record)
    std::string build;        // the game's version mark
    std::vector<FileMark> files;
    RunProfile profile;
    RunControls controls;
    JournalClock clock;
    Input::State input; // input as the first frame found it
    std::vector<FrameRun> frames;
    std::vector<JournalEvent> events; // by frame, in arrival order
    RunClaim claim;

    // Frames of the run (the sum of the runs' counts).
    uint64_t FrameCount() const;
    // Appends one frame, extending the last run when it took the same time.
    void AddFrame(double seconds);
};

} // namespace pawvane
