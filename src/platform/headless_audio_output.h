// The audio output of a run without sound: it plays nothing, but keeps every source's playback
// exactly as a real output would (clips end, loops wrap, one-shots overlap and finish) and keeps
// a log of what started, so tests can assert what was heard.
//
// Add one per engine; it registers itself with the engine and must not outlive it. Playback
// advances by the frame's real time in the Render phase; what started during a frame is logged
// in that frame's Render (a sound both started and stopped within one frame is not).
#pragma once

#include "audio_source.h"
#include "engine_system.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pawvane {

class Engine;

class HeadlessAudioOutput final : public EngineSystem {
public:
    struct Entry {
        int64_t frame = 0;
        std::string object; // name of the source's object
        std::string clip;
        bool oneShot = false;
    };
    static constexpr size_t kMaxLog = 4096; // the oldest half goes when it is full

    explicit HeadlessAudioOutput(Engine& engine);
    ~HeadlessAudioOutput() override;
    HeadlessAudioOutput(const HeadlessAudioOutput&) = delete;
    HeadlessAudioOutput& operator=(const HeadlessAudioOutput&) = delete;

    void Render() override;

    // Every start seen, oldest first.
    const std::vector<Entry>& log() const { return log_; }
    void ClearLog() { log_.clear(); }
    // Clip names started as one-shots / as clips since the log was cleared, in order.
    std::vector<std::string> OneShotsPlayed() const;
    std::vector<std::string> ClipsPlayed() const;
    // The engine's enabled sources right now.
    std::vector<AudioSource*> Sources() const;
    // Names of the clips sounding now: playing clips, then one-shots.
    std::vector<std::string> Sounding() const;

private:
    void Append(const AudioSource& s, const std::string& clip, bool oneShot);

    Engine& engine_;
    std::vector<AudioSource*> scratch_;
    std::vector<Entry> log_;
    uint64_t lastSeenId_ = 0;
};

} // namespace pawvane
