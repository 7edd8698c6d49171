// AchievementItemSlot: one row of the achievements popup: the achievement's picture (its trophy
// once unlocked, a padlock before), its name and description in the player's language, and its
// progress as a bar and a whole percentage beside it.
//
// Texts are keyed by the achievement's identifier: "achievement_collect_5_cats" has its name under
// "Achieve_collect_5_cats" and its description under "Achieve_collect_5_cats_Des", written again at
// every switch of the language while the row is enabled. An identifier the game's table has no text
// for (one the service added later) shows the service's own name and no description, rather
// than a key.
#pragma once

#include "platform/component.h"
#include "platform/games_service.h"
#include "platform/math.h"
#include "shell/language_listener.h"

#include <string>

namespace pawvane {

class Label;
class ProgressBar;
class Sprite;

class AchievementItemSlot : public Component {
public:
    // ---- scene-set (the row template) ------------------------------------------------------
    Sprite* stateImg = nullptr; // unlockedSprite or lockedSprite
    Label* nameTxt = nullptr;
    Label* desTxt = nullptr;
    ProgressBar* progressBar = nullptr;
    Label* percentTxt = nullptr;
    Sprite* rowBG = nullptr; // tinted unlockedColor or lockedColor
    std::string unlockedSprite;
    std::string lockedSprite;
    Color unlockedColor;
    Color lockedColor;

    // ---- set by the popup on each fill -------------------------------------------------------
    AchievementState curData;

    // Fills the row from curData.
    void SetData();

    // The whole percentage shown for a progress (rounded down, so that only an unlock reads
    // 100); an unlocked achievement is at 100.
    static int PercentOf(const AchievementState& a);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTexts();

    std::string key_;     // reused from one fill to the next
    std::string percent_; // the same
    LanguageListener language_{[this] { ShowTexts(); }};
};

} // namespace pawvane
