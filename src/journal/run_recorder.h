// RunRecorder: records every run of an engine into a RunJournal and hands it over when the run
// ends. Added to the engine as a system; it sees each frame's real time before the frame runs,
// every input event as it is queued, the application's pause and resume, and the layouts the run
// reads through the engine's resources.
//
// A run starts at the frame that switches from another scene to the run scene and ends after
// the frame that asks for another scene (or at Finish(), when the game quits mid-run). Recording
// allocates only where the run does: at scene switches, and when an event or a new frame time
// outgrows what was reserved; a frame of the usual time costs a count.
#pragma once

#include "platform/engine_system.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "run_journal.h"
#include "run_tally.h"

#include <cstdint>
#include <functional>

namespace pawvane {

class Engine;

class RunRecorder final : public EngineSystem, InputRecorder, ResourceReadObserver {
public:
    using Sink = std::function<void(RunJournal&& journal)>;

    // `sessionSeed` goes into every journal for the record; `onRunEnd` is told of each run.
    RunRecorder(Engine& engine, uint64_t sessionSeed, Sink onRunEnd);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    bool recording() const { return recording_; }
    // Ends the run being recorded, if any, as it stands (the game quits in the middle of it).
    void Finish();

    void BeforeFrame(double realSeconds) override;
    void AfterFrame() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnQueued(const InputEvent& event) override;
    void OnLoadText(std::string_view name, const std::string* text) override;
    void Begin();
    void Mark(std::string_view name, const std::string* text);

    Engine& engine_;
    uint64_t sessionSeed_;
    Sink onRunEnd_;
    RunJournal journal_;
    RunTally tally_;
    uint32_t frames_ = 0; // frames of the run begun
    bool recording_ = false;
};

// The profile values a run starts from, read from the data manager (defaults without one).
RunProfile CaptureProfile(const Engine& engine);

} // namespace pawvane
