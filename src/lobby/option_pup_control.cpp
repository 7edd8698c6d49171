/*
 * Copies the sound manager's stored switches into the two toggles when the popup opens, then hands
 * each toggle change back to it. Both click handlers read the toggle's new value, pass it on and
 * rewrite the label from the same value, so the popup keeps no copy of the switches itself.
 */
#include "option_pup_control.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "shell/custom_ui_localize.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

namespace pawvane {

bool OptionPupControl::IsOn(size_t which) const {
    return MyToggles[which] && MyToggles[which]->value();
}

void OptionPupControl::ShowSwitch(size_t which, bool on) {
    Label* label = ToggleLabels[which];
    if (!label) return;
    // The on text and colour come first in the arrays, so true picks index 0.
    const size_t state = on ? 0 : 1;
    label->SetOutline(ToggleTxtColors[state], label->outlineWidth);
    // A label without the localizing component shows the key string itself.
    if (auto* localized = label->gameObject().GetComponent<CustomUILocalize>()) {
        localized->key = ToggleTxts[state];
        localized->OnLocalize();
    } else {
        label->text = ToggleTxts[state];
    }
}

void OptionPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    isCreditEnd = false;
    const SoundManager* sound = SoundManager::instance;
    // Without a sound manager both switches read as on.
    const std::array<bool, 2> stored{sound ? sound->BGMSoundState() : true,
                                     sound ? sound->FXSoundState() : true};
    for (size_t i = 0; i < MyToggles.size(); ++i) {
        if (MyToggles[i]) MyToggles[i]->Set(stored[i], false);
        ShowSwitch(i, stored[i]);
    }
}

void OptionPupControl::ClickBGMToggle() {
    if (SoundManager* s = SoundManager::instance) s->toggleBGM(IsOn(kMusic));
    // The tap depends on the effects switch here too, whatever the music switch now says.
    if (IsOn(kEffects)) SoundManager::Tap(kButtonTap);
    ShowSwitch(kMusic, IsOn(kMusic));
}

void OptionPupControl::ClickEffectToggle() {
    if (SoundManager* s = SoundManager::instance) s->toggleFXSound(IsOn(kEffects));
    if (IsOn(kEffects)) SoundManager::Tap(kButtonTap);
    ShowSwitch(kEffects, IsOn(kEffects));
}

void OptionPupControl::CallSocialPage() {
    SoundManager::Tap(kButtonTap);
    if (engine().services().device) engine().device().OpenURL(kSocialPageURL);
}

} // namespace pawvane
