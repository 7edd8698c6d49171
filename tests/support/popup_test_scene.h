// A popup as the lobby builds one, for the popup tests: the popup's own object with its slide
// and scale tweens, the shared backdrop with its tap catcher, and a sound manager so that the
// popup sounds can be heard.
#pragma once

#include "lobby/popup_base.h"
#include "lobby/popup_bg_click.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

#include <string>

namespace pawvane::testing {

struct Backdrop {
    TweenPosition* slide = nullptr;
    PopupBGClick* click = nullptr;
};

inline Backdrop MakeBackdrop(Engine& engine) {
    Backdrop b;
    engine.Build([&] {
        GameObject& o = engine.CreateObject("Backdrop");
        b.slide = &o.AddComponent<TweenPosition>();
        b.slide->to = {0, 1280, 0};
        b.slide->SetEnabled(false);
        b.click = &o.AddComponent<PopupBGClick>();
    });
    return b;
}

// Adds a popup of type P and kind `kind`, wired to the backdrop.
template <class P>
P& MakePopup(Engine& engine, const Backdrop& backdrop, popupEnum kind, const std::string& name) {
    P* popup = nullptr;
    engine.Build([&] {
        GameObject& o = engine.CreateObject(name);
        popup = &o.AddComponent<P>();
        popup->myTp = &o.AddComponent<TweenPosition>();
        popup->myTp->to = {0, 100, 0};
        popup->myTp->SetEnabled(false);
        popup->myTs = &o.AddComponent<TweenScale>();
        popup->myTs->SetEnabled(false);
        popup->myType = kind;
        popup->BackBG = backdrop.slide;
        popup->BGClick = backdrop.click;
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
