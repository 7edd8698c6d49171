/*
 * Keeps the current value of each setting in memory and mirrors changes to the preference store.
 * Attach loads stored values over the defaults, Get then reads memory alone, and Set checks a
 * value, writes it to the store and only then updates memory. Both paths accept only values from
 * the setting's row in kInfos, which is indexed by the enum's number, so rows and enum must keep
 * the same order.
 */
#include "player_settings.h"

#include "log.h"
#include "preference_store.h"

#include <algorithm>

namespace pawvane {
namespace {

// In the order of Setting. "WindowFullscreen" and "ReducedMotion" are the keys the window kept
// those two choices under, as bools, before they had a page of their own: Stored reads them so,
// and an older install keeps its choice.
constexpr std::array<PlayerSettings::Info, PlayerSettings::kCount> kInfos{{
    {"SettingQuality", 2, {0, 1, 2}, 3},
    {"SettingFrameRateCap", 60, {30, 60}, 2},
    {"WindowFullscreen", 0, {0, 1}, 2},
    {"SettingColorBlind", 0, {0, 1}, 2},
    {"ReducedMotion", 0, {0, 1}, 2},
    {"SettingTextSize", 100, {100, 125, 150}, 3},
    {"SettingHighContrast", 0, {0, 1}, 2},
    {"SettingSwipeDistance", 60, {40, 60, 90}, 3},
    {"SettingDeadZone", 0, {0, 10, 20}, 3},
    {"SettingButtonSize", 100, {100, 120, 140}, 3},
    {"SettingLeftHanded", 0, {0, 1}, 2},
}};

// A stored value opens only as the type it was written with, so an old bool fails the int read and
// is caught by the second one. The next Set replaces it with an int.
std::optional<int> Stored(const PreferenceStore& store, std::string_view key) {
    if (std::optional<int> value = store.TryGetInt(key)) return value;
    if (std::optional<bool> on = store.TryGetBool(key)) return *on ? 1 : 0;
    return std::nullopt;
}

} // namespace

const PlayerSettings::Info& PlayerSettings::InfoOf(Setting setting) {
    return kInfos.at(static_cast<size_t>(setting));
}

std::span<const int> PlayerSettings::Choices(Setting setting) {
    const Info& info = InfoOf(setting);
    // The count cuts off the array's zero padding: the frame-rate cap holds {30, 60, 0}, and
    // without it 0 would pass as a choice.
    return {info.choices.data(), info.choiceCount};
}

std::optional<int> PlayerSettings::Valid(Setting setting, int value) {
    const std::span<const int> choices = Choices(setting);
    if (std::find(choices.begin(), choices.end(), value) == choices.end()) return std::nullopt;
    return value;
}

PlayerSettings::PlayerSettings() {
    for (size_t i = 0; i < kCount; ++i)
        values_[i] = kInfos[i].defaultValue;
}

// Every value is reassigned, so attaching null drops choices held in memory and returns to the
// defaults.
void PlayerSettings::Attach(PreferenceStore* store) {
    store_ = store;
    for (size_t i = 0; i < kCount; ++i) {
        const auto setting = static_cast<Setting>(i);
        int value = kInfos[i].defaultValue;
        if (store_)
            if (const std::optional<int> stored = Stored(*store_, kInfos[i].key)) {
                if (Valid(setting, *stored))
                    value = *stored;
                else
                    PV_LOG_WARN("settings: %.*s holds %d, not one of its choices; the default "
                                "stands",
                                static_cast<int>(kInfos[i].key.size()), kInfos[i].key.data(),
                                *stored);
            }
        values_[i] = value;
    }
    ++changes_;
}

bool PlayerSettings::Chosen(Setting setting) const {
    // True also for a stored value that Attach refused, since that value stays in the store.
    return store_ && Stored(*store_, InfoOf(setting).key).has_value();
}

bool PlayerSettings::Set(Setting setting, int value) {
    if (!Valid(setting, value)) {
        PV_LOG_WARN("settings: %d is not a choice of setting %d", value, static_cast<int>(setting));
        return false;
    }
    // SetInt throws when the write fails, leaving the value in memory and the change count as they
    // were.
    if (store_) store_->SetInt(InfoOf(setting).key, value);
    values_[static_cast<size_t>(setting)] = value;
    ++changes_;
    return true;
}

int PlayerSettings::NextChoice(Setting setting) const {
    const std::span<const int> choices = Choices(setting);
    const auto at = std::find(choices.begin(), choices.end(), Get(setting));
    // With choices 40, 60, 90: 60 gives 90, and 90 wraps to 40.
    if (at == choices.end() || at + 1 == choices.end()) return choices.front();
    return *(at + 1);
}

} // namespace pawvane
