// A popup as the scenes build one, for the popup tests: the popup's own object with its slide
// and scale tweens, the shared backdrop with its tap catcher (the builders of scene_widgets), and
// a sound manager so that the popup sounds can be heard.
#pragma once

#include "platform/audio_source.h"
#include "platform/engine.h"
#include "scenes/scene_widgets.h"
#include "shell/popup_base.h"
#include "shell/popup_bg_click.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

#include <string>

namespace pawvane::testing {

using Backdrop = scene_widgets::PopupBackdrop;

inline Backdrop MakeBackdrop(Engine& engine) {
    Backdrop b;
    engine.Build([&] {
        b = scene_widgets::Backdrop(engine, engine.CreateObject("UI").transform(), 20,
                                    {0, 1280, 0});
    });
    return b;
}

// Adds a popup of type P and kind `kind`, as the scenes build one, wired to the backdrop.
template <class P>
P& MakePopup(Engine& engine, const Backdrop& backdrop, popupEnum kind, const std::string& name) {
    P* popup = nullptr;
    engine.Build([&] {
        Transform& root = engine.CreateObject("UI").transform();
        popup = &scene_widgets::Dialog<P>(engine, root, name, kind, 30, {0, -1400, 0}, backdrop);
    });
    return *popup;
}

inline SoundManager& MakeSoundManager(Engine& engine) {
    SoundManager* sound = nullptr;
    engine.Build([&] {
        GameObject& o = engine.CreateObject("Sound");
        sound = &o.AddComponent<SoundManager>();
        sound->effectSounds.push_back(&o.AddComponent<AudioSource>());
        sound->tapSound = MakeClips(kTapClips);
    });
    return *sound;
}

} // namespace pawvane::testing
