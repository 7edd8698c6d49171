// NickSettingPupControl: the boot's nickname dialog, shown when the player has no name yet (a new
// install, or the games service could not sign in). Its confirm button registers a backend
// account under this device with the typed name; an empty field keeps the dialog open.
//
// A popup of kind NickSetting: no backdrop, and never the lobby's open popup (the back key does
// not close it).
#pragma once

#include "shell/popup_base.h"

namespace pawvane {

class PreloaderManger;
class TextInput;

class NickSettingPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    TextInput* NickData = nullptr;      // the typed nickname
    PreloaderManger* preload = nullptr; // the boot controller (the dialog does not need it)

    static constexpr int kButtonTap = 0;

    // The confirm button.
    void SetNickNameAndGameStart();
};

} // namespace pawvane
