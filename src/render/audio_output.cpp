/*
 * Turns the state of the engine's audio sources into SDL_mixer channels. Render gathers the
 * sources, and Update brings the channels of each in line with its play id, one-shots and pause;
 * sounds of sources that are gone are halted, and then the sources advance, with a device or
 * without. Samples are decoded at first use and kept until destruction. A started sound is
 * remembered as a channel plus a token, because the mixer gives a finished channel to the next
 * sound, so a voice has to prove ownership before its channel is touched.
 */
#include "audio_output.h"

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <SDL.h>
#include <SDL_mixer.h>
#ifdef PAWVANE_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

namespace pawvane::render {
namespace {

#ifdef PAWVANE_HAS_ALSA
// ALSA prints its own errors to the terminal while SDL looks for a sound card: eight lines on a
// machine without one, before SDL gives up and says why in one sentence, which is logged below.
// Its messages are dropped for the whole process; SDL reports every failure that matters.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// Clamping first matters: Mix_Volume takes a negative value as a question, not a setting. A volume
// of 0.5 gives 64 of 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(mathf::Clamp01(volume) * MIX_MAX_VOLUME));
}

} // namespace

// ownLoader_ tests the member loader_, not the moved-from parameter, so loader_ must stay declared
// before it in the class.
AudioOutput::AudioOutput(Engine& engine, SampleLoader loader)
    : engine_(engine), loader_(std::move(loader)), ownLoader_(!loader_) {
    if (!loader_) loader_ = [this](const std::string& name) { return LoadFromAssets(name); };
#ifdef PAWVANE_HAS_ALSA
    snd_lib_error_set_handler(QuietAlsa);
#endif
    // A failure at either step leaves open_ false, and the destructor then returns early; that is
    // why the branch below has to undo the SDL initialisation itself.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PV_LOG_WARN("no audio (%s); the game plays silently", SDL_GetError());
    } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        PV_LOG_WARN("no audio device (%s); the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        open_ = true;
        Mix_AllocateChannels(kChannels);
        // One slot for each mixer channel, so a channel number indexes it directly. Tokens start
        // at 1, so 0 marks a channel not used yet.
        channelToken_.assign(kChannels, 0);
    }
    engine_.AddSystem(*this);
}

// The order matters: leave the engine so that no frame reaches this object, silence the channels,
// free the samples they were reading, and only then close the mixer.
AudioOutput::~AudioOutput() {
    engine_.RemoveSystem(*this);
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::vector<uint8_t>> AudioOutput::LoadFromAssets(const std::string& name) const {
    const Resources* resources = engine_.services().resources;
    if (!resources) return std::nullopt;
    // The sound tool writes its clips to <generated assets>/sounds/<name>.wav; a shipped clip of
    // the same name in the assets folder wins.
    const auto file = resources->FindFile("sounds/" + name, {".wav", ".ogg"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// Returns null for a name without a usable sample. Both outcomes are cached, so the loader runs
// once per name even if the clip is played again and again; chunks_ owns the result.
Mix_Chunk* AudioOutput::Chunk(const std::string& name) {
    if (const auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    if (missing_.contains(name)) return nullptr;
    Mix_Chunk* chunk = nullptr;
    if (const auto bytes = loader_(name)) {
        // The stream reads the bytes in place, which works because decoding finishes while they
        // are alive. The 1 passed below makes the mixer close the stream, on failure too.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) PV_LOG_WARN("sound '%s' does not decode: %s", name.c_str(), Mix_GetError());
    } else {
        WarnMissing(name);
    }
    if (!chunk) {
        missing_.insert(name);
        return nullptr;
    }
    chunks_.emplace(name, chunk);
    return chunk;
}

void AudioOutput::WarnMissing(std::string_view name) {
    if (warnedMissing_) {
        PV_LOG_DEBUG("no sound file for clip '%.*s'", static_cast<int>(name.size()), name.data());
        return;
    }
    warnedMissing_ = true;
    PV_LOG_WARN("no sound file for clip '%.*s' (sounds/%.*s.wav): the game plays without it and "
                "any other missing clip; building the game makes them (target pawvane_sounds)",
                static_cast<int>(name.size()), name.data(), static_cast<int>(name.size()),
                name.data());
}

// Uses HasSample rather than Chunk, so nothing is decoded or cached, and a file that exists but
// does not decode is not counted. A name listed twice counts twice.
int AudioOutput::CheckClips(std::span<const std::string_view> names) {
    std::vector<std::string_view> missing;
    for (const std::string_view name : names)
        if (!HasSample(std::string(name))) missing.push_back(name);
    if (missing.empty()) return 0;
    warnedMissing_ = true; // this is the one warning; later misses are only debug lines
    PV_LOG_WARN("%zu of %zu sound clips have no sound file (the first: sounds/%.*s.wav): the "
                "game plays without them; building the game makes them (target pawvane_sounds)",
                missing.size(), names.size(), static_cast<int>(missing.front().size()),
                missing.front().data());
    return static_cast<int>(missing.size());
}

// A loader that was passed in can only be asked by loading, so its bytes are fetched and dropped;
// for the assets, finding the file is enough.
bool AudioOutput::HasSample(const std::string& name) const {
    if (!ownLoader_) return loader_(name).has_value();
    const Resources* resources = engine_.services().resources;
    return resources && resources->FindFile("sounds/" + name, {".wav", ".ogg"});
}

AudioOutput::Voice AudioOutput::Start(Mix_Chunk* chunk, bool loop, float volume) {
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return {}; // every channel busy: this one is lost
    // Volume belongs to the channel and outlasts the sound, so a reused channel would otherwise
    // keep the previous one's.
    Mix_Volume(channel, MixVolume(volume));
    const uint64_t token = nextToken_++;
    channelToken_[static_cast<size_t>(channel)] = token;
    return {channel, token};
}

// If a voice holds channel 3 with token 7 and the channel was reused under token 8, the voice no
// longer owns it. Mix_Playing also counts paused channels, so a paused voice stays owned.
bool AudioOutput::Owns(const Voice& v) const {
    return v.channel >= 0 && channelToken_[static_cast<size_t>(v.channel)] == v.token &&
           Mix_Playing(v.channel);
}

void AudioOutput::Halt(Voice& v) {
    if (Owns(v)) Mix_HaltChannel(v.channel);
    v = {};
}

void AudioOutput::Update(AudioSource& s, SourceState& st) {
    const float volume = s.mute ? 0.0f : s.volume;
    // The clip: a new play starts it over; a stopped source silences it.
    if (s.playId() != st.playId && s.isPlaying()) {
        // Stored before the sample is looked up, so a play without a sample or a free channel is
        // not tried again each frame.
        st.playId = s.playId();
        Halt(st.clip);
        if (Mix_Chunk* c = Chunk(s.clip.name)) st.clip = Start(c, s.loop, volume);
    } else if (!s.isPlaying() && !s.isPaused()) {
        Halt(st.clip);
    }
    // One-shots: start the new ones, cut the ones the source no longer holds.
    std::erase_if(st.oneShots, [&](auto& entry) {
        const bool held = std::any_of(s.oneShots().begin(), s.oneShots().end(),
                                      [&](const auto& o) { return o.id == entry.first; });
        if (!held) Halt(entry.second);
        // Voices that ended by themselves are dropped too, even while the source still holds the
        // one-shot; lastOneShot keeps them from starting again.
        return !held || !Owns(entry.second);
    });
    for (const AudioSource::OneShot& o : s.oneShots()) {
        // Relies on ids rising along the list: with lastOneShot at 5, ids 4 and 5 are skipped and
        // 6 starts.
        if (o.id <= st.lastOneShot) continue;
        st.lastOneShot = o.id;
        if (Mix_Chunk* c = Chunk(o.clip.name))
            st.oneShots.emplace_back(o.id, Start(c, false, volume * o.volumeScale));
    }
    // Pause holds the clip and every one-shot; volume follows the source.
    auto apply = [&](Voice& v, float vol) {
        if (!Owns(v)) return;
        Mix_Volume(v.channel, MixVolume(vol));
        if (s.isPaused() && !Mix_Paused(v.channel)) Mix_Pause(v.channel);
        if (!s.isPaused() && Mix_Paused(v.channel)) Mix_Resume(v.channel);
    };
    // Comes after the starts above, so a one-shot begun on a paused source is held in the same
    // frame.
    apply(st.clip, volume);
    for (auto& [id, v] : st.oneShots)
        apply(v, volume);
}

void AudioOutput::Render() {
    AudioSource::SourcesOf(engine_, scratch_);
    if (open_) {
        // Mark and sweep: flags are cleared, set for the sources present, and states left unmarked
        // are removed below. The sweep uses the source pointer only as a key, since the source may
        // already be destroyed.
        for (auto& [source, state] : states_)
            state.seen = false;
        for (AudioSource* s : scratch_) {
            SourceState& st = states_[s];
            st.seen = true;
            Update(*s, st);
        }
        // A source that went away (disabled, destroyed) takes its sounds with it.
        for (auto it = states_.begin(); it != states_.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            Halt(it->second.clip);
            for (auto& [id, v] : it->second.oneShots)
                Halt(v);
            it = states_.erase(it);
        }
    }
    const float dt = engine_.time.unscaledDeltaTime;
    for (AudioSource* s : scratch_)
        s->Advance(dt);
}

// Paused channels are included, as Mix_Playing counts them.
int AudioOutput::playingChannels() const {
    return open_ ? Mix_Playing(-1) : 0;
}

} // namespace pawvane::render
