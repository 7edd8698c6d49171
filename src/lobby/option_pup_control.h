// OptionPupControl: the options popup: the music and effects switches, and the ways on to the
// language popup, the credits and the game's community page.
//
// Opening it shows the stored switches without touching them (marking is not choosing: the
// toggles change without their callbacks). Each switch's label reads its on or off text
// (ToggleTxts, localization keys, so a language switch relabels it) in the matching outline
// colour. A change of a switch stores it and applies it at once (SoundManager::toggleBGM,
// toggleFXSound); the tap sounds only while effects stay on.
#pragma once

#include "platform/math.h"
#include "shell/popup_base.h"

#include <array>
#include <string>
#include <string_view>

namespace pawvane {

class Label;
class Toggle;

class OptionPupControl : public PopupBase {
public:
    // The game's page on its social network (a configured link).
    static constexpr std::string_view kSocialPageURL = "https://pawvane.example/community";
    static constexpr size_t kMusic = 0;
    static constexpr size_t kEffects = 1;

    // ---- scene-set -------------------------------------------------------------------------
    std::array<Label*, 2> ToggleLabels{};    // [0] music, [1] effects; keyed (CustomUILocalize)
    std::array<Toggle*, 2> MyToggles{};      // [0] music, [1] effects
    std::array<Color, 2> ToggleTxtColors{};  // label outline: [0] on, [1] off
    std::array<std::string, 2> ToggleTxts{}; // label text keys: [0] on, [1] off

    // ---- state -----------------------------------------------------------------------------
    bool isCreditEnd = false; // the credits roll has ended (the back key may close it)

    void CallPupTPTS() override;
    // The toggles' change handlers.
    void ClickBGMToggle();
    void ClickEffectToggle();
    // Opens the community page outside the game.
    void CallSocialPage();

private:
    // The label of switch `which` reads on or off.
    void ShowSwitch(size_t which, bool on);
    bool IsOn(size_t which) const;
};

} // namespace pawvane
