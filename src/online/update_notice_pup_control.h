// UpdateNoticePupControl: the notice that a newer version of the game is out (the backend's
// version mark differs from ours). The boot stops at it; its button leads to the game's page in
// the app store.
#pragma once

#include "shell/popup_base.h"

namespace pawvane {

class UpdateNoticePupControl : public PopupBase {
public:
    // The notice's button: closes it and opens DataManager::AppURL (in a development run it
    // also fetches the profile and lets the boot go on, so that work can go on with the old
    // version).
    void UpdateBtnClick();

protected:
    // The lobby's open-popup record must not keep this boot-scene dialog once it is gone.
    void OnDestroy() override;
};

} // namespace pawvane
