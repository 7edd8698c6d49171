// SettingsPupControl: the settings popup, opened from the options popup: the device's settings
// on pages (graphics, accessibility, help with the controls), one page shown at a time and a tab
// for each above them.
//
// A row is a setting's caption and a button that reads its current choice; a tap on the button
// takes the next choice (wrapping round), which the engine's settings store and apply at once.
// The rows also follow changes made elsewhere while the popup is open (F11 switches fullscreen).
//
// Closing it hands the back key to the options popup again, 0.1 s later (SetParentPup), as the
// language popup does.
#pragma once

#include "platform/player_settings.h"
#include "shell/popup_base.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pawvane {

class CustomUILocalize;
class GameObject;
class Toggle;

class SettingsPupControl : public PopupBase {
public:
    // One setting's row: what it sets and the label on its button.
    struct Row {
        Setting setting = Setting::Quality;
        CustomUILocalize* value = nullptr;
    };

    // ---- scene-set -------------------------------------------------------------------------
    PopupBase* myParent = nullptr;  // the options popup
    std::vector<GameObject*> pages; // in tab order
    std::vector<Toggle*> pageTabs;  // one per page, in one group
    std::vector<Row> rows;          // every page's rows

    static constexpr float kParentDelay = 0.1f;

    void CallPupTPTS() override;
    void ClosePupTPTS() override;
    void SetParentPup();
    // Shows page `index` alone and marks its tab (bound to the tabs' change).
    void ShowPage(size_t index);
    size_t shownPage() const { return shownPage_; }
    // The button of rows[index]: the setting takes its next choice.
    void ClickSetting(size_t index);

    // The localization key that names `value` of `setting` on its button.
    static std::string_view ChoiceKey(Setting setting, int value);

protected:
    void Update() override;

private:
    void ShowRows();

    size_t shownPage_ = 0;
    uint64_t shownChanges_ = 0;
};

} // namespace pawvane
