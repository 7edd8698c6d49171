// BoxRewardPupControl: the box reward popup. At the reveal of a box it draws the row of the key's
// grade and books it (BoxDataManager: the cat and its pieces at once), and lists the gold, the
// jewels and the cat won; it opens a moment later. Closing it credits the gold and jewels, hands
// the lobby back its box view (UIManager::AbleBoxDes) and, during the lobby tutorial, moves the
// tutorial on.
#pragma once

#include "data/box_data.h"
#include "data/reward_enums.h"
#include "shell/popup_base.h"

#include <array>
#include <optional>

namespace pawvane {

class BoxRewardSlot;

class BoxRewardPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    std::array<BoxRewardSlot*, 3> BoxRewards{}; // gold, jewels, cat

    std::optional<BoxData> curBoxData; // the row won, from the reveal until the popup closes
    KeyGrade curKeyType = KeyGrade::Normal;

    // The reveal: draws and books the row of curKeyType and fills the lines. False, with no row
    // held, when the box table has none for that grade.
    bool setRewardData();
    void EnabelRewardSet(bool isEable);
    void ClosePupTPTS() override;
};

} // namespace pawvane
