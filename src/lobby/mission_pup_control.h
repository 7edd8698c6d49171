// MissionPupControl: a mission popup of the lobby, the cumulative or the daily list (curMType).
// Its missions show as MissionItemSlot rows of a recycling scroll list; the daily popup also
// shows the time to the next daily reset. A claim (the row's button) plays the experience effect
// and refreshes every row.
//
// The order is fixed once, when the popup starts: missions by mId, highest first; in the daily
// list the mission of kind 20 (the one counting the day's other claims) then swaps with the first
// place; then, stably, the missions already REWARDED before all others. Claims made later change
// the rows' looks but not their places until the lobby is built again.
//
// The list lays those places out from the bottom up: place 0 is the lowest row, so the player
// reads the missions still to do from the top in rising mId order (the daily counter last) and
// finds the claimed ones at the bottom. OnItemRefresh and OnItemClick take places; the scroll
// list's own row indexes run from the top (ListIndexOf converts).
//
// The reset countdown is worked out when the popup opens; it and the rows are written again in
// the new language when the language changes.
#pragma once

#include "data/mission_data.h"
#include "data/mission_enums.h"
#include "platform/localization.h"
#include "shell/popup_base.h"

#include <cstdint>
#include <vector>

namespace pawvane {

class GameObject;
class Label;
class MissionItemSlot;
class Panel;
class ParticleSystem;
class RecyclingScrollList;
class ScrollView;
class TweenAlpha;
class TweenPosition;
class TweenScale;

class MissionPupControl : public PopupBase, public Localization::Listener {
public:
    // ---- scene-set -------------------------------------------------------------------------
    Label* missionResetTime = nullptr; // the daily reset countdown (daily popup)
    // The experience-gain effect of a claim: the particle object is shown for a second while
    // the scale and alpha tweens, the position tweens and the particle systems play.
    GameObject* LevelUpPSObj = nullptr;
    std::vector<ParticleSystem*> LevelUpPss;
    std::vector<TweenPosition*> LevelUpTPs;
    TweenScale* LevelUpTs = nullptr;
    TweenAlpha* LevelUpTa = nullptr;
    Panel* LevelUPEffectPanel = nullptr;
    ScrollView* missionScrollView = nullptr;
    MissionType curMType = MissionType::Cumulative;
    // Makes the rows from its itemTemplate (the row template, a MissionItemSlot) and asks this
    // popup to fill them.
    RecyclingScrollList* wrapper = nullptr;

    // ---- state -----------------------------------------------------------------------------
    MissionItemSlot* LastMissionSlot = nullptr; // the row showing the kind-20 daily mission
    int dataSize = 0;
    int selectedIndex = -1;
    std::vector<MissionData> dataList; // the missions by place

    static constexpr float kExpEffectSeconds = 1;
    static constexpr std::string_view kResetTimeKey = "DailyMission_ResetTime";

    void CallPupTPTS() override;
    void ClosePupTPTS() override;
    // Refreshes every row.
    void setMissionData();
    // Refreshes the row of the kind-20 daily mission, when one shows it.
    void setFinishMissionData();
    void setMissionExpEffectPlay();
    void ResetMissionExpEffect();
    // The scroll list's callbacks, with the row object and its place.
    void OnItemRefresh(GameObject& go, int index);
    void OnItemClick(GameObject& go, int index);
    void SelectElement(int index);

    // ---- our own -------------------------------------------------------------------------------
    // Orders `list` for display as the header says; `states` is the list's state list, by mId.
    static void SortForDisplay(std::vector<MissionData>& list, MissionType type,
                               const std::vector<int>& states);
    // The scroll list's row index of a place, and back (the same mapping both ways).
    int ListIndexOf(int place) const { return dataSize - 1 - place; }
    // Hours and minutes of the reset countdown last shown.
    int resetHours() const { return resetHours_; }
    int resetMinutes() const { return resetMinutes_; }
    // A language change: the countdown and every row are written again in the new language.
    void OnLocalize() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildOrder();
    void ShowResetTime();
    void WriteResetTime();
    void RefreshPlace(int place);

    int resetHours_ = 0;
    int resetMinutes_ = 0;
    Localization* registeredWith_ = nullptr;
};

} // namespace pawvane
