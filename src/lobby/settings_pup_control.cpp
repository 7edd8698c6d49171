/*
 * Shows the settings pages and rows and turns taps into changes of the engine's PlayerSettings.
 * The popup keeps no setting values itself: ClickSetting writes the next choice to the store, and
 * ShowRows reads the rows back from it and turns values into label keys through ChoiceKey.
 * shownChanges_ holds the store's change count as of the last ShowRows, so Update repaints only
 * when the count has moved since.
 */
#include "settings_pup_control.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/toggle.h"
#include "shell/custom_ui_localize.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

#include <array>

namespace pawvane {
namespace {

// The names of each setting's choices, in the order of PlayerSettings::Choices.
constexpr std::array<std::string_view, 3> kQualityNameKeys{"Settings_Low", "Settings_Medium",
                                                           "Settings_High"};
constexpr std::array<std::string_view, 2> kFrameRateNameKeys{"Settings_Fps30", "Settings_Fps60"};
constexpr std::array<std::string_view, 3> kTextSizeNameKeys{"Settings_Text100", "Settings_Text125",
                                                            "Settings_Text150"};
constexpr std::array<std::string_view, 2> kSwitchNameKeys{"Option_Off", "Option_On"};
constexpr std::array<std::string_view, 3> kSwipeNameKeys{
    "Settings_SwipeShort", "Settings_SwipeNormal", "Settings_SwipeLong"};
constexpr std::array<std::string_view, 3> kDeadZoneNameKeys{"Option_Off", "Settings_DeadZoneSmall",
                                                            "Settings_DeadZoneWide"};
constexpr std::array<std::string_view, 3> kButtonSizeNameKeys{
    "Settings_Button100", "Settings_Button120", "Settings_Button140"};

// Looks up the position of `value` among the setting's choices and returns the name at that
// position. The loop ends with the shorter of the two lists, and a value that is not a choice gets
// the first name, so the result is usable for any number.
template <size_t N>
std::string_view Named(const std::array<std::string_view, N>& names, Setting setting, int value) {
    const std::span<const int> choices = PlayerSettings::Choices(setting);
    for (size_t i = 0; i < choices.size() && i < N; ++i)
        if (choices[i] == value) return names[i];
    return names[0];
}

} // namespace

std::string_view SettingsPupControl::ChoiceKey(Setting setting, int value) {
    switch (setting) {
    case Setting::Quality:
        return Named(kQualityNameKeys, setting, value);
    case Setting::FrameRateCap:
        return Named(kFrameRateNameKeys, setting, value);
    case Setting::TextSize:
        return Named(kTextSizeNameKeys, setting, value);
    case Setting::SwipeDistance:
        return Named(kSwipeNameKeys, setting, value);
    case Setting::DeadZone:
        return Named(kDeadZoneNameKeys, setting, value);
    case Setting::ButtonSize:
        return Named(kButtonSizeNameKeys, setting, value);
    // Any setting without a case above is named as an off/on switch; one with other choices needs
    // its own case and name array.
    default:
        return Named(kSwitchNameKeys, setting, value);
    }
}

void SettingsPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    ShowPage(0);
    ShowRows();
}

void SettingsPupControl::ClosePupTPTS() {
    PopupBase::ClosePupTPTS();
    Invoke("SetParentPup", kParentDelay, [this] { SetParentPup(); });
}

void SettingsPupControl::SetParentPup() {
    // Drops a delayed call that is still waiting, so calling this directly does not set the parent
    // a second time later.
    CancelInvoke("SetParentPup");
    SetOpenPopup(myParent);
}

void SettingsPupControl::ShowPage(size_t index) {
    // An index without a page leaves the page and tab on show as they are.
    if (index >= pages.size()) {
        PV_LOG_WARN("SettingsPupControl: no page %zu", index);
        return;
    }
    shownPage_ = index;
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(i == index);
    // Marking is not choosing: the tabs change without telling ShowPage again.
    for (size_t i = 0; i < pageTabs.size(); ++i)
        if (pageTabs[i]) pageTabs[i]->Set(i == index, false);
}

void SettingsPupControl::ClickSetting(size_t index) {
    if (index >= rows.size()) {
        PV_LOG_WARN("SettingsPupControl: no row %zu", index);
        return;
    }
    PlayerSettings& settings = engine().settings();
    const Setting setting = rows[index].setting;
    settings.Set(setting, settings.NextChoice(setting));
    SoundManager::Tap(kButtonTap);
    // Repaints at once and takes over the new change count, so the next Update does not repaint
    // for this tap again.
    ShowRows();
}

void SettingsPupControl::Update() {
    if (engine().settings().changes() != shownChanges_) ShowRows();
}

void SettingsPupControl::ShowRows() {
    const PlayerSettings& settings = engine().settings();
    shownChanges_ = settings.changes();
    for (const Row& row : rows) {
        if (!row.value) continue;
        const std::string_view key = ChoiceKey(row.setting, settings.Get(row.setting));
        // A label that already has the right key is not localized again.
        if (row.value->key == key) continue;
        row.value->key = key;
        row.value->OnLocalize();
    }
}

} // namespace pawvane
