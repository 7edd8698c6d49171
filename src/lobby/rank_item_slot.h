// RankItemSlot: one row of the ranking popup, and the fixed slot below the list that repeats the
// player's own row. It shows the rank (a medal for the first three, the number for the others),
// the nickname, the score and the cats of that player's relay with their levels, each cat cell
// tinted by the cat's grade; a marker on the player's own row; and, on every other row object,
// an alternate background (by the number in the row object's name, which the scroll list gives).
//
// A row whose data has no user id is one whose page has not come yet: it shows no cats, and its
// texts and pictures are cleared rather than left as the recycled row object last showed them,
// which would put another player's name at that place.
#pragma once

#include "data/rank_data.h"
#include "platform/component.h"
#include "platform/math.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class Label;
class Sprite;

class RankItemSlot : public Component {
public:
    // ---- scene-set (the row template) ------------------------------------------------------
    Label* myNickName = nullptr;
    Sprite* RankNumImg = nullptr; // the medal of ranks 1 to 3
    Label* RankNumTxt = nullptr;  // the rank of the others, "{0:n0}"
    Label* RanckScoreTxt = nullptr;
    Sprite* myRankImg = nullptr; // the player's own row
    // The cat cells; the three arrays have one entry per cell.
    std::vector<Sprite*> CatBgImgs;
    std::vector<Sprite*> CatImgs;
    std::vector<Label*> CatLevels;
    Sprite* RankBG = nullptr; // the alternate rows' background
    // Cat-cell gradients by cat grade (CatGrade).
    std::vector<Color> catGradeTopColors;
    std::vector<Color> CatGradeBottomColors;
    std::array<std::string, 3> RankImgArr{}; // medal sprites of ranks 1, 2, 3

    // ---- set by the popup on each fill -------------------------------------------------------
    bool isMyRank = false;
    RankData curRankData;

    // Fills the row from curRankData.
    void SetData();
    // Hides every cat cell.
    void resetCatData();
    void EnableCatData(int num, bool isEable);
    // The decimal digits of `txt`, in order, read as one number; 0 without digits (or beyond
    // the range of an int).
    static int stringToIntParse(std::string_view txt);
    // A click on a row: nothing happens.
    void OnClick() {}

private:
    void ShowBlank();
    void ShowRank(int rank);
};

} // namespace pawvane
