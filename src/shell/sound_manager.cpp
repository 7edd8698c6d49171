/*
 * Turns sound numbers into calls on audio channels. Requests look up their channel and clip
 * through Channel and Clip, which log a bad number and return null, so callers need only test the
 * pointer. The toggles write a switch to the preference store, its in-memory flag and its channel,
 * while play requests read the flag alone. A value stored through a setter by itself therefore
 * changes no playback until a toggle applies it.
 */
#include "sound_manager.h"

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"

namespace pawvane {

SoundManager* SoundManager::instance = nullptr;

namespace {

// "Plays" for a switch turned on: a paused channel goes on where it was, a stopped one with a
// clip starts it, a playing one is left alone.
void Resume(AudioSource& source) {
    if (source.isPaused())
        source.UnPause();
    else if (!source.isPlaying() && !source.clip.empty())
        source.Play();
}

// A switch applied to its channel: on resumes, off pauses.
void Switch(AudioSource* source, bool on) {
    if (!source) return;
    if (on)
        Resume(*source);
    else
        source->Pause();
}

} // namespace

void SoundManager::Awake() {
    if (instance && instance != this) {
        engine().Destroy(gameObject());
        // Returning here keeps a duplicate from reaching SetInstance or scheduling
        // ApplyFirstValues.
        return;
    }
    SetInstance(instance);
    Invoke("ApplyFirstValues", kFirstValuesDelay, [this] { ApplyFirstValues(); });
}

void SoundManager::ApplyFirstValues() {
    PreferenceStore& prefs = engine().prefs();
    // Both switches are turned on only while the mark is unset, so later runs keep the player's
    // choices.
    if (!prefs.GetBool(kFirstKey)) {
        prefs.SetBool(kEffectsKey, true);
        prefs.SetBool(kMusicKey, true);
        prefs.SetBool(kFirstKey, true);
    }
    // The toggles store the same values again, but they also set the flags and act on the
    // channels, so music started during the delay pauses here if its switch is off.
    toggleBGM(BGMSoundState());
    toggleFXSound(FXSoundState());
}

bool SoundManager::BGMSoundState() const {
    return engine().prefs().GetBool(kMusicKey);
}
void SoundManager::SetBGMSoundState(bool on) {
    engine().prefs().SetBool(kMusicKey, on);
}
bool SoundManager::FXSoundState() const {
    return engine().prefs().GetBool(kEffectsKey);
}
void SoundManager::SetFXSoundState(bool on) {
    engine().prefs().SetBool(kEffectsKey, on);
}

AudioSource* SoundManager::Channel(const std::vector<AudioSource*>& channels, int index,
                                   const char* what) const {
    // The sign is tested before the cast, since -1 would become a huge index. With two channels, 0
    // and 1 pass and 2 is logged, as is a null slot.
    if (index >= 0 && static_cast<size_t>(index) < channels.size() &&
        channels[static_cast<size_t>(index)])
        return channels[static_cast<size_t>(index)];
    PV_LOG_WARN("SoundManager: no %s channel %d", what, index);
    return nullptr;
}

const AudioClip* SoundManager::Clip(const std::vector<AudioClip>& clips, int index,
                                    const char* what) const {
    if (index >= 0 && static_cast<size_t>(index) < clips.size())
        return &clips[static_cast<size_t>(index)];
    PV_LOG_WARN("SoundManager: no %s clip %d", what, index);
    return nullptr;
}

void SoundManager::toggleBGM(bool state) {
    SetBGMSoundState(state);
    bMusicEnabled = state;
    Switch(Channel(musicSound, 0, "music"), state);
}

void SoundManager::toggleFXSound(bool state) {
    SetFXSoundState(state);
    bSoundEnabled = state;
    Switch(Channel(effectSounds, 0, "effect"), state);
}

void SoundManager::ChangeBGM(int clipNum) {
    PutMusic(Channel(musicSound, 0, "music"), clipNum, bMusicEnabled);
}

void SoundManager::PutMusic(AudioSource* channel, int clipNum, bool play) {
    const AudioClip* clip = Clip(bgm, clipNum, "music");
    // A bad number leaves the channel's current music as it was.
    if (!channel || !clip) return;
    // The clip is set even when it will not play: on channel 0, a later toggleBGM(true) finds it
    // stopped with a clip and starts it.
    channel->clip = *clip;
    if (play)
        channel->Play();
    else
        channel->Stop();
}

void SoundManager::OffSound() {
    // The music flag stays as it was, so this does not count as switching music off.
    if (AudioSource* music = Channel(musicSound, 0, "music")) music->Stop();
}

void SoundManager::ChangeEffects(int clipNum) {
    PlayOnEffects(effect, clipNum, "effect");
}

void SoundManager::TapSound(int clipNum) {
    PlayOnEffects(tapSound, clipNum, "tap");
}

void SoundManager::Tap(int clipNum) {
    if (instance) instance->TapSound(clipNum);
}

void SoundManager::PlayOnEffects(const std::vector<AudioClip>& clips, int clipNum,
                                 const char* what) {
    // With effects off the lookups are skipped too, so a bad number is not logged.
    if (!bSoundEnabled) return;
    AudioSource* fx = Channel(effectSounds, 0, "effect");
    const AudioClip* clip = Clip(clips, clipNum, what);
    if (fx && clip) fx->PlayOneShot(*clip);
}

void SoundManager::StopEffectS(int num) {
    if (!bSoundEnabled) return;
    if (AudioSource* fx = Channel(effectSounds, num, "effect")) fx->Stop();
}

void SoundManager::ChangeEM(int clipNum) {
    // The second music channel follows the effects switch, not the music switch.
    PutMusic(Channel(musicSound, 1, "music"), clipNum, bSoundEnabled);
}

void SoundManager::BGMPitch(float pitchup) {
    // PutMusic sets no pitch, so a caller that raises it for one track must set it back itself.
    if (AudioSource* music = Channel(musicSound, 0, "music")) music->pitch = pitchup;
}

} // namespace pawvane
