#include "settings_pup_control.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/label.h"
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
// The names of the actions, in the order of KeyBindings::kActions.
constexpr std::array<std::string_view, KeyBindings::kActionCount> kActionNameKeys{
    "Settings_KeyLeft",  "Settings_KeyRight", "Settings_KeyUp",     "Settings_KeyDown",
    "Settings_KeySpace", "Settings_KeyBack",  "Settings_KeyConfirm"};
// The keys page's message line for each KeyBindings::Outcome.
constexpr std::array<std::string_view, 5> kOutcomeNameKeys{"Settings_KeyHint", "Settings_KeyPress",
                                                           "Settings_KeySaved", "Settings_KeyTaken",
                                                           "Settings_KeyCancelled"};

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
    default:
        return Named(kSwitchNameKeys, setting, value);
    }
}

std::string_view SettingsPupControl::ActionKey(KeyCode action) {
    for (size_t i = 0; i < KeyBindings::kActionCount; ++i)
        if (KeyBindings::kActions[i] == action) return kActionNameKeys[i];
    return kActionNameKeys[0];
}

std::string SettingsPupControl::KeyText(KeyId key, Localization& localization) {
    if (key == key_id::kSpace) return localization.Text("Settings_KeySpaceName");
    return KeyBindings::KeyName(key);
}

std::string SettingsPupControl::WithKeys(std::string_view text, const KeyBindings& keys,
                                         Localization& localization) {
    std::string out;
    out.reserve(text.size() + 32);
    for (size_t i = 0; i < text.size(); ++i) {
        const bool slot = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' &&
                          text[i + 1] >= '0' &&
                          text[i + 1] < '0' + static_cast<char>(KeyBindings::kActionCount);
        if (!slot) {
            out += text[i];
            continue;
        }
        const KeyCode action = KeyBindings::kActions[static_cast<size_t>(text[i + 1] - '0')];
        out += KeyText(keys.Bound(action), localization);
        i += 2;
    }
    return out;
}

void SettingsPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    ShowPage(0);
    ShowRows();
}

void SettingsPupControl::ClosePupTPTS() {
    // A key pressed after the popup has gone is the game's again.
    engine().keyBindings().StopListening();
    PopupBase::ClosePupTPTS();
    Invoke("SetParentPup", kParentDelay, [this] { SetParentPup(); });
}

void SettingsPupControl::SetParentPup() {
    CancelInvoke("SetParentPup");
    SetOpenPopup(myParent);
}

void SettingsPupControl::ShowPage(size_t index) {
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
    ShowRows();
}

void SettingsPupControl::ClickKey(size_t index) {
    if (index >= keyRows.size()) {
        PV_LOG_WARN("SettingsPupControl: no key row %zu", index);
        return;
    }
    engine().keyBindings().Listen(keyRows[index].action);
    SoundManager::Tap(kButtonTap);
    ShowKeys();
}

void SettingsPupControl::ResetKeys() {
    engine().keyBindings().ResetDefaults();
    SoundManager::Tap(kButtonTap);
    ShowKeys();
}

void SettingsPupControl::Update() {
    if (engine().settings().changes() != shownChanges_) ShowRows();
    if (engine().keyBindings().changes() != shownKeyChanges_ ||
        engine().localization().languageIndex() != shownLanguage_)
        ShowKeys();
}

void SettingsPupControl::ShowKeys() {
    const KeyBindings& keys = engine().keyBindings();
    Localization& localization = engine().localization();
    shownKeyChanges_ = keys.changes();
    shownLanguage_ = localization.languageIndex();
    for (const KeyRow& row : keyRows)
        if (row.value) row.value->text = KeyText(keys.Bound(row.action), localization);
    if (keyMessage) {
        const auto outcome = static_cast<size_t>(keys.outcome());
        keyMessage->key = kOutcomeNameKeys.at(outcome);
        // The action waited for or saved, or on a refusal the one that holds the key.
        const KeyCode named =
            keys.outcome() == KeyBindings::Outcome::Refused ? keys.refusedBy() : keys.asked();
        const bool word = keys.outcome() != KeyBindings::Outcome::None &&
                          keys.outcome() != KeyBindings::Outcome::Cancelled &&
                          named != KeyCode::Count;
        keyMessage->AddDataStr = word ? localization.Text(ActionKey(named)) : std::string();
        keyMessage->OnLocalize();
    }
    if (keyboardHelp)
        keyboardHelp->text =
            WithKeys(localization.Text("Settings_HelpKeyboardText"), keys, localization);
}

void SettingsPupControl::ShowRows() {
    ShowKeys();
    const PlayerSettings& settings = engine().settings();
    shownChanges_ = settings.changes();
    for (const Row& row : rows) {
        if (!row.value) continue;
        const std::string_view key = ChoiceKey(row.setting, settings.Get(row.setting));
        if (row.value->key == key) continue;
        row.value->key = key;
        row.value->OnLocalize();
    }
}

} // namespace pawvane
