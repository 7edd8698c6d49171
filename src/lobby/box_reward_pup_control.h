// BoxRewardPupControl: the box reward popup. At the reveal of a box it draws the row of the key's
// grade and books all of it at once (BoxDataManager::RevealBox: gold, jewels, the cat and its
// pieces), and lists the gold, the jewels and the cat won; it opens a moment later. Closing it
// only shows: it hands the lobby back its box view and the balances (UIManager::AbleBoxDes) and,
// during the lobby tutorial, moves the tutorial on. So a game stopped with the popup open has
// kept the whole reward, and a close pays nothing.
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
