// SoundManager: the game's music and sound effects, and the player's two switches.
//
// Every other part of the game asks for a sound by number (a music, effect or tap number: an
// index into the clip lists bgm, effect and tapSound, which the scene fills from
// sound_catalog.h). Music plays on musicSound[0]; effects and taps are one-shots on
// effectSounds[0], so they overlap. The switches "BGMState_" and "FXState_" are kept in the
// encrypted preference store; "SoundFirst" marks that they have been given their first values.
//
// One live instance: a second SoundManager destroys its object at once. The switches are read
// 0.2 s after creation; until then both count as on.
#pragma once

#include "platform/audio_clip.h"
#include "platform/component.h"

#include <string_view>
#include <vector>

namespace pawvane {

class AudioSource;

class SoundManager : public Component {
public:
    // ---- scene-set, in declaration order -----------------------------------------------------
    std::vector<AudioSource*> musicSound;   // [0] music, [1] a second music channel
    std::vector<AudioSource*> effectSounds; // [0] effects and taps
    std::vector<AudioClip> bgm;             // by music number
    std::vector<AudioClip> effect;          // by effect number
    std::vector<AudioClip> tapSound;        // by tap number

    static SoundManager* instance;

    bool bSoundEnabled = true; // effects switch as applied now
    bool bMusicEnabled = true; // music switch as applied now

    static constexpr std::string_view kMusicKey = "BGMState_";
    static constexpr std::string_view kEffectsKey = "FXState_";
    static constexpr std::string_view kFirstKey = "SoundFirst";
    static constexpr float kFirstValuesDelay = 0.2f;

    // ---- stored switches -------------------------------------------------------------------
    bool BGMSoundState() const;
    void SetBGMSoundState(bool on);
    bool FXSoundState() const;
    void SetFXSoundState(bool on);

    // ---- operations ------------------------------------------------------------------------
    // Stores the music switch and pauses music channel 0, or lets it play on (a paused channel
    // resumes where it was; a stopped one starts its clip).
    void toggleBGM(bool state);
    // The same for the effects switch and effect channel 0.
    void toggleFXSound(bool state);
    // Puts music clipNum on channel 0 and plays it from its start, or leaves it stopped while
    // music is off.
    void ChangeBGM(int clipNum);
    // Stops the music.
    void OffSound();
    // Plays effect clipNum (or tap clipNum) once on effect channel 0, if effects are on.
    void ChangeEffects(int clipNum);
    void TapSound(int clipNum);
    // TapSound on the live instance; nothing while there is none (tests, tools).
    static void Tap(int clipNum);
    // Stops effect channel num with every one-shot on it, if effects are on.
    void StopEffectS(int num);
    // Music clipNum on music channel 1, played if effects are on, else stopped.
    void ChangeEM(int clipNum);
    // Pitch of music channel 0.
    void BGMPitch(float pitchup);

protected:
    void Awake() override;

private:
    void ApplyFirstValues();
    // Music clipNum on `channel`, played from its start or stopped.
    void PutMusic(AudioSource* channel, int clipNum, bool play);
    void PlayOnEffects(const std::vector<AudioClip>& clips, int clipNum, const char* what);
    // Checked access: a number the lists do not hold, or a channel the scene did not set, is
    // logged and does nothing.
    AudioSource* Channel(const std::vector<AudioSource*>& channels, int index,
                         const char* what) const;
    const AudioClip* Clip(const std::vector<AudioClip>& clips, int index, const char* what) const;
};

} // namespace pawvane
