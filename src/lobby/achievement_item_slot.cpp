/*
 * Fills one achievement row from curData. SetData writes the whole row, while ShowTexts rewrites
 * only the name and description and also serves the language listener between OnEnable and
 * OnDisable.
 */
#include "achievement_item_slot.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

namespace {

constexpr std::string_view kIdPrefix = "achievement_";
constexpr std::string_view kKeyPrefix = "Achieve_";
constexpr std::string_view kDesSuffix = "_Des";
constexpr int kFull = 100;

// The result is a view into the id and lives no longer than it does. An id without the prefix
// comes back whole.
std::string_view Stem(std::string_view id) {
    if (id.starts_with(kIdPrefix)) id.remove_prefix(kIdPrefix.size());
    return id;
}

} // namespace

// A locked 42.7 gives 42, a locked 100 gives 99 and a negative progress gives 0.
int AchievementItemSlot::PercentOf(const AchievementState& a) {
    if (a.unlocked) return kFull;
    // Below 100 until the service says it is unlocked, so that 99.5 never reads as done.
    return std::clamp(static_cast<int>(std::floor(a.progress)), 0, kFull - 1);
}

void AchievementItemSlot::OnEnable() {
    language_.Listen(engine().localization());
}

void AchievementItemSlot::OnDisable() {
    language_.Stop();
}

void AchievementItemSlot::ShowTexts() {
    Localization& loc = engine().localization();
    key_ = kKeyPrefix;
    key_ += Stem(curData.id);
    const bool known = loc.Has(key_);
    if (nameTxt) nameTxt->text = known ? loc.Text(key_) : curData.name;
    // Appended only after the name was looked up, since both lookups share the one buffer.
    key_ += kDesSuffix;
    if (desTxt) {
        if (known && loc.Has(key_))
            desTxt->text = loc.Text(key_);
        else
            desTxt->text.clear();
    }
}

void AchievementItemSlot::SetData() {
    ShowTexts();
    const int percent = PercentOf(curData);
    if (progressBar) progressBar->SetValue(static_cast<float>(percent) / kFull);
    if (percentTxt) {
        percent_ = engine().localization().FormatNumber(percent);
        percent_ += '%';
        percentTxt->text = percent_;
    }
    if (stateImg) stateImg->spriteName = curData.unlocked ? unlockedSprite : lockedSprite;
    if (rowBG) rowBG->color = curData.unlocked ? unlockedColor : lockedColor;
}

} // namespace pawvane
