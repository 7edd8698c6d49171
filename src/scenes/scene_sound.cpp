/*
 * Builds one SoundManager object, gives it audio sources on child objects as its channels, and
 * fills its clip lists from the catalogue.
 */
#include "scene_sound.h"

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

namespace pawvane {

SoundManager& BuildSoundManager(Engine& engine) {
    GameObject& o = engine.CreateObject("SoundManager");
    SoundManager& sound = o.AddComponent<SoundManager>();
    for (const char* channel : {"Music", "Music2"}) {
        AudioSource& a = engine.CreateObject(channel, &o.transform()).AddComponent<AudioSource>();
        a.loop = true;
        // Appended in list order, so "Music" comes before "Music2" in musicSound.
        sound.musicSound.push_back(&a);
    }
    // Loop is left untouched here, unlike on the music channels.
    sound.effectSounds.push_back(
        &engine.CreateObject("Effects", &o.transform()).AddComponent<AudioSource>());
    sound.bgm = MakeClips(kMusicClips);
    sound.effect = MakeClips(kEffectClips);
    sound.tapSound = MakeClips(kTapClips);
    return sound;
}

} // namespace pawvane
