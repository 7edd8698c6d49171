// BoxDataManager: the box table ("boxData") and the rules of opening a box with a key.
//
// Each key grade has its own list of reward rows; opening a box draws one row by weight and the
// row grants gold, jewels and pieces of one cat (unlocking the cat when it was not owned). The
// lobby's box screens run the sequence: UseKey when the key is dropped, RevealBox two seconds
// later, when the row is drawn and shown.
//
// Nothing a box gives may be lost, whenever the game stops: the key's spending and the reveal's
// booking are each one store batch (kept whole or not at all), and the key's batch also stores
// the grade of the box it opened ("BoxKeyInUse") until the reveal's batch books that box. A game
// stopped in between finds the box still to be revealed at its next lobby (KeyInUse). Once booked,
// the reward popup only shows what was won: closing it, once or twice, pays nothing.
#pragma once

#include "box_data.h"
#include "platform/component.h"
#include "reward_enums.h"
#include "table_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class BoxDataManager : public Component {
public:
    // Scene-set: the box table; when unset, the resource "boxData" is read.
    std::optional<std::string> myData;

    std::vector<BoxData> FreeBoxDatas; // KeyGrade Normal
    std::vector<BoxData> BronzeBoxDatas;
    std::vector<BoxData> SilverBoxDatas;
    std::vector<BoxData> GoldBoxDatas;

    // The row a box of that key grade grants, or nullptr for another value or an empty list. The
    // very first Normal box grants row 1 of the free list without a draw.
    const BoxData* getRewardData(int type);
    // The weighted draw over the rows' getRewardChange (see PickIndexByWeight).
    int RandomIndexWithProbability(const std::vector<BoxData>& list);

    // ---- our own -------------------------------------------------------------------------------
    void LoadTable(std::string_view text);
    static BoxData ParseBoxRow(const TableRow& row);
    // The index that a draw of r (0 <= r < sum of weights) picks: row 0 for r in [0, w0], then the
    // first i with w0 + .. + w(i-1) < r <= w0 + .. + wi, and 0 when none does. Negative weights
    // count as 0.
    static int PickIndexByWeight(const std::vector<BoxData>& list, int64_t r);
    // The list of a key grade, or nullptr.
    const std::vector<BoxData>* ListOf(int type) const;

    static constexpr std::string_view kKeyInUseKey = "BoxKeyInUse";

    // Spends one key of that grade and feeds the key-use missions; using the last Normal key
    // starts the free-key charge. The box it opens is stored as still to be revealed. False,
    // changing nothing, when no such key is held.
    bool UseKey(KeyGrade grade);
    // The grade of a key spent on a box that has not been revealed yet, if any.
    std::optional<KeyGrade> KeyInUse() const;

    struct Reveal {
        BoxData row;
        bool isNewCat = false;
    };
    // The reveal of a box of that grade: draws its row and books all of it in one batch (see
    // GrantReveal), the box no longer waiting to be revealed; then pushes the profile and the key
    // and cat lists when online. None when the table has no row for that grade (the box is then
    // given up, so that no later lobby waits for it).
    std::optional<Reveal> RevealBox(KeyGrade grade);
    // What a row gives: its gold and jewels, the gold-gain missions, the cat (unlocked when new)
    // and its pieces, the box missions. Returns whether the cat was new.
    bool GrantReveal(const BoxData& row);

protected:
    void Awake() override;
};

} // namespace pawvane
