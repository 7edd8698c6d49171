#include "scene_sound.h"

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "scene_widgets.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

namespace pawvane {

void BuildSoundManager(Engine& engine) {
    using scene_widgets::Object;
    GameObject& o = Object(engine, "SoundManager");
    SoundManager& sound = o.AddComponent<SoundManager>();
    for (const char* channel : {"Music", "Music2"}) {
        AudioSource& a = Object(engine, channel, &o.transform()).AddComponent<AudioSource>();
        a.loop = true;
        sound.musicSound.push_back(&a);
    }
    sound.effectSounds.push_back(
        &Object(engine, "Effects", &o.transform()).AddComponent<AudioSource>());
    sound.bgm = MakeClips(kMusicClips);
    sound.effect = MakeClips(kEffectClips);
    sound.tapSound = MakeClips(kTapClips);
}

} // namespace pawvane
