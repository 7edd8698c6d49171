/*
 * Fills one ranking row from curRankData, on row objects that are used again for other players.
 * SetData first hides every cat cell, then either blanks the row or writes rank, name, score and
 * as many cats as there are cells. Widgets and cells that are not set are skipped.
 */
#include "rank_item_slot.h"

#include "data/cat_data_manager.h"
#include "lobby/cat_select_btn.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

#include <limits>

namespace pawvane {

namespace {

void Show(Sprite* sprite, bool shown) {
    if (sprite) sprite->gameObject().SetActive(shown);
}

void Show(Label* label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}

// Gives null for a number outside the array, so callers need only one test for both a missing cell
// and an unset one.
template <class T> T* At(const std::vector<T*>& cells, int num) {
    return num >= 0 && static_cast<size_t>(num) < cells.size() ? cells[static_cast<size_t>(num)]
                                                               : nullptr;
}

} // namespace

// Characters other than digits are skipped, not treated as an end: "Row12" gives 12 and "1a2"
// gives 12 as well. A minus sign is dropped too.
int RankItemSlot::stringToIntParse(std::string_view txt) {
    int64_t n = 0;
    for (char c : txt) {
        if (c < '0' || c > '9') continue;
        n = n * 10 + (c - '0');
        // Testing after each digit keeps n within int range before the next multiplication, so the
        // 64-bit value cannot overflow however long the text is.
        if (n > std::numeric_limits<int>::max()) return 0;
    }
    return static_cast<int>(n);
}

void RankItemSlot::EnableCatData(int num, bool isEable) {
    Show(At(CatBgImgs, num), isEable);
    Show(At(CatImgs, num), isEable);
    Show(At(CatLevels, num), isEable);
}

void RankItemSlot::resetCatData() {
    for (size_t n = 0; n < CatBgImgs.size(); ++n)
        EnableCatData(static_cast<int>(n), false);
}

void RankItemSlot::ShowBlank() {
    for (Label* label : {myNickName, RankNumTxt, RanckScoreTxt})
        if (label) label->text.clear();
    Show(RankNumImg, false);
    Show(myRankImg, false);
}

// Exactly one of medal and number is shown. Rank 2 takes RankImgArr[1]; rank 4, or a rank below 1,
// is written as a number.
void RankItemSlot::ShowRank(int rank) {
    const bool medal = rank >= 1 && rank <= static_cast<int>(RankImgArr.size());
    Show(RankNumImg, medal);
    Show(RankNumTxt, !medal);
    if (medal && RankNumImg) RankNumImg->spriteName = RankImgArr[static_cast<size_t>(rank - 1)];
    if (!medal && RankNumTxt) RankNumTxt->text = engine().localization().FormatNumber(rank);
}

void RankItemSlot::SetData() {
    // Must come before the fill: a row that showed five cats and now gets three would otherwise
    // keep the last two.
    resetCatData();
    const RankData& d = curRankData;
    if (d.UserId.empty()) {
        ShowBlank();
        return;
    }
    // Odd numbers show the background, so a row object named "7" has it and "8" does not.
    Show(RankBG, stringToIntParse(gameObject().name) % 2 == 1);
    Show(myRankImg, isMyRank);
    if (myNickName) myNickName->text = d.NickName;
    ShowRank(d.RankNum);
    if (RanckScoreTxt) RanckScoreTxt->text = engine().localization().FormatNumber(d.RanckScore);
    const CatDataManager* cats = CatDataManager::instance;
    // Cats beyond the number of cells are left out.
    for (size_t j = 0; j < d.catDataList.size() && j < CatBgImgs.size(); ++j) {
        const RankCatData& cat = d.catDataList[j];
        const int n = static_cast<int>(j);
        EnableCatData(n, true);
        const int grade = cats ? cats->getCatGrade(cat.CatId) : 0;
        // Both gradient arrays are checked because they are filled separately; a grade missing
        // from either leaves the cell's gradient as it is.
        if (Sprite* bg = At(CatBgImgs, n); bg && grade >= 0 &&
                                           static_cast<size_t>(grade) < catGradeTopColors.size() &&
                                           static_cast<size_t>(grade) < CatGradeBottomColors.size())
            bg->SetGradient(catGradeTopColors[static_cast<size_t>(grade)],
                            CatGradeBottomColors[static_cast<size_t>(grade)]);
        if (Sprite* img = At(CatImgs, n)) img->spriteName = CatSelectBtn::CatSpriteName(cat.CatId);
        if (Label* level = At(CatLevels, n))
            level->text = engine().localization().FormatNumber(cat.CatLevel);
    }
}

} // namespace pawvane
