// SettingsPupControl: the settings popup, opened from the options popup: the device's settings
// on pages (graphics, accessibility, the keyboard's keys, help with the controls), one page shown
// at a time and a tab for each above them.
//
// A row is a setting's caption and a button that reads its current choice; a tap on the button
// takes the next choice (wrapping round), which the engine's settings store and apply at once.
// The rows also follow changes made elsewhere while the popup is open (F11 switches fullscreen).
//
// The keys page has a row per action of KeyBindings: a tap on its button waits for a key ("press
// a key" on the message line), which the window hands to the bindings; a key that another action
// holds is refused there with the action's name, and Escape cancels. The help page's keyboard
// text names the player's keys.
//
// Closing it hands the back key to the options popup again, 0.1 s later (SetParentPup), as the
// language popup does.
#pragma once

#include "platform/key_bindings.h"
#include "platform/player_settings.h"
#include "shell/popup_base.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class CustomUILocalize;
class GameObject;
class Label;
class Localization;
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
    // One action's row on the keys page: the label on its button names its key.
    struct KeyRow {
        KeyCode action = KeyCode::LeftArrow;
        Label* value = nullptr;
    };
    std::vector<KeyRow> keyRows;
    CustomUILocalize* keyMessage = nullptr; // waiting for a key, refused, ...
    Label* keyboardHelp = nullptr;          // the help page's keyboard text, with the keys put in

    static constexpr float kParentDelay = 0.1f;

    void CallPupTPTS() override;
    void ClosePupTPTS() override;
    void SetParentPup();
    // Shows page `index` alone and marks its tab (bound to the tabs' change).
    void ShowPage(size_t index);
    size_t shownPage() const { return shownPage_; }
    // The button of rows[index]: the setting takes its next choice.
    void ClickSetting(size_t index);
    // The button of keyRows[index]: the next key pressed is offered to its action.
    void ClickKey(size_t index);
    // Every key back to its default.
    void ResetKeys();

    // The localization key that names `action` on the keys page.
    static std::string_view ActionKey(KeyCode action);
    // The key's name in the current language.
    static std::string KeyText(KeyId key, Localization& localization);
    // `text` with "{0}".."{6}" replaced by the names of the keys of KeyBindings::kActions.
    static std::string WithKeys(std::string_view text, const KeyBindings& keys,
                                Localization& localization);

    // The localization key that names `value` of `setting` on its button.
    static std::string_view ChoiceKey(Setting setting, int value);

protected:
    void Update() override;

private:
    void ShowRows();
    void ShowKeys();

    size_t shownPage_ = 0;
    uint64_t shownChanges_ = 0;
    uint64_t shownKeyChanges_ = static_cast<uint64_t>(-1);
    int shownLanguage_ = -1;
};

} // namespace pawvane
