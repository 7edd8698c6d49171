/*
 * Shows one mission list, daily or cumulative, in a recycling scroll list. Start makes a sorted
 * copy in `dataList` and binds the callbacks; each refresh then hands a row its mission and lets
 * MissionItemSlot read the current state. Refreshing does not sort again, so a mission claimed
 * while the popup is open keeps its place. The popup also writes the daily reset time, follows
 * language changes and plays the experience effect after a claim.
 */
#include "mission_pup_control.h"

#include "data/data_manager.h"
#include "data/day_check_manager.h"
#include "data/mission_data_manager.h"
#include "lobby/mission_item_slot.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_alpha.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/recycling_scroll_list.h"

#include <algorithm>
#include <string>

namespace pawvane {

namespace {

void Restart(Tweener* tween) {
    if (!tween) return;
    // Rewinding first lets a tween that is finished or halfway through play in full again.
    tween->ResetToBeginning();
    tween->PlayForward();
}

// Puts `number` in place of `mark` in `text`.
void Fill(std::string& text, std::string_view mark, int number) {
    // Replaces the first occurrence only; a translation without the mark is left as it is.
    if (const size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), std::to_string(number));
}

} // namespace

// [SECTION] the order ----------------------------------------------------------------------------

void MissionPupControl::SortForDisplay(std::vector<MissionData>& list, MissionType type,
                                       const std::vector<int>& states) {
    // Highest id first; the two steps below then adjust this order.
    std::sort(list.begin(), list.end(),
              [](const MissionData& a, const MissionData& b) { return a.mId > b.mId; });
    if (type == MissionType::Daily) {
        const auto counter = std::find_if(list.begin(), list.end(), [](const MissionData& m) {
            return m.mKind == kMissionKindClaimCount;
        });
        // This is an exchange, not an insertion: with ids 6, 5, 4, 3 and the counter at 4, the
        // result is 4, 5, 6, 3.
        if (counter != list.end()) std::iter_swap(list.begin(), counter);
    }
    // Moves claimed missions to the front of the list and keeps the order within both groups. If 5
    // is claimed in the example above, the list becomes 5, 4, 6, 3.
    std::stable_partition(list.begin(), list.end(), [&](const MissionData& m) {
        return EntryOr0(states, m.mId) == static_cast<int>(myMissionState::REWARDED);
    });
}

void MissionPupControl::BuildOrder() {
    const DataManager* dm = DataManager::instance;
    const MissionDataManager* missions = dm ? dm->MissionManager : nullptr;
    if (!missions) return;
    const bool cumulative = curMType == MissionType::Cumulative;
    // Assigned as a copy, so sorting for display leaves the mission manager's own list in its
    // order.
    dataList = cumulative ? missions->missionList : missions->missionDailyList;
    SortForDisplay(dataList, curMType, cumulative ? dm->missionStateArr : dm->missionDailyStateArr);
    dataSize = static_cast<int>(dataList.size());
}

void MissionPupControl::Start() {
    BuildOrder();
    if (!wrapper) return;
    // The scroll list speaks in row positions, and ListIndexOf turns each into an index of
    // `dataList` before the handlers see it. The callbacks are bound before Build so that they are
    // there when rows need filling.
    wrapper->SetCallbacks([this](GameObject& go, int row) { OnItemRefresh(go, ListIndexOf(row)); },
                          [this](GameObject& go, int row) { OnItemClick(go, ListIndexOf(row)); });
    wrapper->Build(dataSize, 0);
}

// [SECTION] opening and closing ------------------------------------------------------------------

void MissionPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    setMissionData();
    if (curMType != MissionType::Daily) return;
    // Row objects are recycled, so the slot found at an earlier opening may hold another mission
    // now. The search runs after the refresh above and looks at active rows only; if the counter
    // has no active row, the pointer stays null and setFinishMissionData does nothing.
    LastMissionSlot = nullptr;
    if (wrapper)
        for (GameObject* row : wrapper->rows()) {
            auto* slot = row->activeSelf() ? row->GetComponent<MissionItemSlot>() : nullptr;
            if (slot && slot->curMissionData.mKind == kMissionKindClaimCount)
                LastMissionSlot = slot;
        }
    ShowResetTime();
}

void MissionPupControl::ClosePupTPTS() {
    PopupBase::ClosePupTPTS();
    // Back to the start of the list, so the next opening does not begin where the player last
    // scrolled.
    if (wrapper) wrapper->SetScrollProgress(0);
}

// [SECTION] the reset countdown ------------------------------------------------------------------

void MissionPupControl::ShowResetTime() {
    const DataManager* dm = DataManager::instance;
    if (!dm || !dm->dayCheck) return;
    // Components as a span shows them, as DayCheckManager::DailyMissionResetTime writes them.
    const int64_t left = dm->dayCheck->SecondsToMidnight();
    // 45,000 seconds give 12 hours and 30 minutes. A full day of 86,400 wraps to 0 and 0, since
    // whole days are dropped.
    resetHours_ = static_cast<int>(left / 3600 % 24);
    resetMinutes_ = static_cast<int>(left / 60 % 60);
    WriteResetTime();
}

void MissionPupControl::WriteResetTime() {
    if (!missionResetTime || curMType != MissionType::Daily) return;
    std::string& text = missionResetTime->text;
    // The template is fetched anew each time because Fill uses up its marks. The hours and minutes
    // come from the stored fields, so a language change rewrites the text without reading the
    // clock.
    text = engine().localization().Text(kResetTimeKey);
    Fill(text, "%1%", resetHours_);
    Fill(text, "%2%", resetMinutes_);
}

void MissionPupControl::OnLocalize() {
    WriteResetTime();
    // The rows' counts group their digits as the new language does.
    setMissionData();
}

void MissionPupControl::OnEnable() {
    // Guards against registering twice. The pointer also ensures that OnDisable unregisters from
    // the same Localization object that was used here.
    if (registeredWith_) return;
    registeredWith_ = &engine().localization();
    registeredWith_->Register(*this);
}

void MissionPupControl::OnDisable() {
    if (registeredWith_) registeredWith_->Unregister(*this);
    registeredWith_ = nullptr;
}

// [SECTION] rows ---------------------------------------------------------------------------------

void MissionPupControl::setMissionData() {
    if (wrapper) wrapper->RefreshAll();
}

void MissionPupControl::setFinishMissionData() {
    if (LastMissionSlot) LastMissionSlot->SetMissionData();
}

void MissionPupControl::OnItemRefresh(GameObject& go, int index) {
    auto* slot = go.GetComponent<MissionItemSlot>();
    if (!slot || index < 0 || index >= static_cast<int>(dataList.size())) return;
    slot->myParentPup = this;
    // The row gets its own copy of the mission, and must have it before SetMissionData, which
    // reads everything from there.
    slot->curMissionData = dataList[static_cast<size_t>(index)];
    slot->SetMissionData();
}

void MissionPupControl::OnItemClick(GameObject& /*go*/, int index) {
    SelectElement(index);
}

void MissionPupControl::RefreshPlace(int place) {
    // Places outside 0 to dataSize - 1 are skipped, so a first selection with no valid previous
    // row redraws only the new one.
    if (wrapper && place >= 0 && place < dataSize) wrapper->RefreshIndex(ListIndexOf(place));
}

void MissionPupControl::SelectElement(int index) {
    const int previous = selectedIndex;
    selectedIndex = index;
    RefreshPlace(previous);
    RefreshPlace(index);
}

// [SECTION] the experience effect ----------------------------------------------------------------

void MissionPupControl::setMissionExpEffectPlay() {
    Restart(LevelUpTs);
    Restart(LevelUpTa);
    if (LevelUpPSObj) LevelUpPSObj->SetActive(true);
    for (TweenPosition* t : LevelUpTPs)
        Restart(t);
    for (ParticleSystem* p : LevelUpPss)
        if (p) p->Play();
    // Hides the effect again after kExpEffectSeconds; ResetMissionExpEffect also returns the panel
    // to full alpha, ready for the next claim.
    Invoke("ResetMissionExpEffect", kExpEffectSeconds, [this] { ResetMissionExpEffect(); });
}

void MissionPupControl::ResetMissionExpEffect() {
    if (LevelUPEffectPanel) LevelUPEffectPanel->SetAlpha(1);
    if (LevelUpPSObj) LevelUpPSObj->SetActive(false);
}

} // namespace pawvane
