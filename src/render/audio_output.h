// The window's audio output: SDL2_mixer plays what the engine's audio sources hold — each
// source's clip on a channel of its own (looping, paused and resumed with it, restarted on every
// Play) and every one-shot on a channel of its own, so one-shots overlap each other and the clip.
// Volume is the source's volume (times the one-shot's scale); a muted source plays on silently.
//
// Playback state stays the sources' own: every frame this output advances them by the frame's
// real time, exactly as the headless output does, so the game sees the same clip times in a
// window and headless. Samples are WAV (or OGG) files found by clip name: "Sounds/<name>.wav"
// in the assets folder, or whatever the loader given says; a clip without a sample stays silent,
// and the first one missing is a warning (the others only debug lines). Without an audio device
// (SDL_AUDIODRIVER=dummy on a server, or none at all) everything works the same, silently.
#pragma once

#include "platform/engine_system.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace pawvane {
class AudioSource;
class Engine;
} // namespace pawvane

namespace pawvane::render {

class AudioOutput final : public EngineSystem {
public:
    // The bytes of a sound file for a clip name, or nullopt when there is none.
    using SampleLoader = std::function<std::optional<std::vector<uint8_t>>(const std::string&)>;
    static constexpr int kChannels = 32;

    // Registers itself with the engine; must not outlive it. Without a loader, samples come
    // from the engine's assets folder.
    explicit AudioOutput(Engine& engine, SampleLoader loader = {});
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void Render() override;

    // Looks for the sound file of every clip the game plays; when any is missing, says so in one
    // warning (clips missing later are then only debug lines). Returns how many are missing.
    int CheckClips(std::span<const std::string_view> names);

    // Whether a device was opened (false: silent, sources still advance).
    bool open() const { return open_; }
    // Channels playing right now.
    int playingChannels() const;

private:
    struct Voice {
        int channel = -1;
        uint64_t token = 0; // what the channel was started for; a reused channel has another
    };
    struct SourceState {
        uint64_t playId = 0;
        uint64_t lastOneShot = 0; // newest one-shot id started
        Voice clip;
        std::vector<std::pair<uint64_t, Voice>> oneShots; // by one-shot id
        bool seen = false;
    };
    Mix_Chunk* Chunk(const std::string& clipName);
    bool HasSample(const std::string& clipName) const;
    void WarnMissing(std::string_view clipName);
    Voice Start(Mix_Chunk* chunk, bool loop, float volume);
    bool Owns(const Voice& v) const;
    void Halt(Voice& v);
    void Update(AudioSource& s, SourceState& state);
    std::optional<std::vector<uint8_t>> LoadFromAssets(const std::string& clipName) const;

    Engine& engine_;
    SampleLoader loader_;
    bool ownLoader_; // no loader given: samples are the assets' files
    bool open_ = false;
    bool warnedMissing_ = false;
    uint64_t nextToken_ = 1;
    std::vector<uint64_t> channelToken_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::set<std::string, std::less<>> missing_;
    std::map<const AudioSource*, SourceState> states_;
    std::vector<AudioSource*> scratch_;
};

} // namespace pawvane::render
