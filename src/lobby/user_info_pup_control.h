// UserInfoPupControl: the player's card, opened from the lobby's header: name, level, experience
// toward the next level, and what the level gives in a run (its cookie and the cookie's score,
// the gold bonus, the damage reduction), read from the user-level table.
//
// At the top level (a row whose NextLevelEXP is 0 or less) the experience reads "-" and the bar
// is full.
#pragma once

#include "shell/language_listener.h"
#include "shell/popup_base.h"

#include <array>

namespace pawvane {

class Label;
class ProgressBar;
class Sprite;

class UserInfoPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    // [0] name, [1] level, [2] experience, [3] cookie score, [4] gold bonus, [5] damage reduction
    std::array<Label*, 6> UserInfos{};
    ProgressBar* UserEXPBar = nullptr;
    Sprite* cookieImg = nullptr;

    void CallPupTPTS() override;
    // Writes the card from the profile and the level table.
    void ShowProfile();

protected:
    // Its grouped numbers follow a switch of the language while it is shown.
    void OnEnable() override;
    void OnDisable() override;

private:
    LanguageListener language_{[this] { ShowProfile(); }};
};

} // namespace pawvane
