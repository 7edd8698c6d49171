/*
 * Loads the box table into one list per key grade and turns a spent key into a booked reward.
 * UseKey takes the key and stores its grade under kKeyInUseKey; RevealBox draws a row, books it
 * through GrantReveal and deletes that entry, so the two meet only through the store and may run
 * in different sessions. Player state is reached through DataManager::instance, and without it no
 * key is spent and nothing is granted. Row pointers point into the lists and last until the next
 * LoadTable.
 */
#include "box_data_manager.h"

#include "cat_enums.h"
#include "data_manager.h"
#include "mission_data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/unbiased_clock.h"
#include "scene_object_checks.h"
#include "table_asset.h"

#include <algorithm>
#include <climits>

namespace pawvane {

void BoxDataManager::Awake() {
    if (IsOnDuplicateHub(*this)) return;
    LoadTable(LoadTableAsset(engine(), myData, "boxData"));
}

BoxData BoxDataManager::ParseBoxRow(const TableRow& row) {
    BoxData b;
    b.BId = row.Int(0);
    b.BType = row.Int(1);
    b.rType_1 = row.Int(2);
    b.rCount_1 = row.Int(3);
    b.rType_2 = row.Int(4);
    b.rCount_2 = row.Int(5);
    b.rType_3 = row.Int(6);
    b.rCount_3 = row.Int(7);
    b.rCatId = row.Int(8);
    b.getRewardChange = row.Int(9);
    return b;
}

void BoxDataManager::LoadTable(std::string_view text) {
    FreeBoxDatas.clear();
    BronzeBoxDatas.clear();
    SilverBoxDatas.clear();
    GoldBoxDatas.clear();
    for (const TableRow& row : SplitTable(text)) {
        BoxData b = ParseBoxRow(row);
        // A row whose BType has no list is dropped. The const_cast is legal because this method is
        // non-const and the lists are its own members.
        if (auto* list = const_cast<std::vector<BoxData>*>(ListOf(b.BType))) list->push_back(b);
    }
}

const std::vector<BoxData>* BoxDataManager::ListOf(int type) const {
    switch (static_cast<KeyGrade>(type)) {
    case KeyGrade::Normal:
        return &FreeBoxDatas;
    case KeyGrade::Bronze:
        return &BronzeBoxDatas;
    case KeyGrade::Silver:
        return &SilverBoxDatas;
    case KeyGrade::Gold:
        return &GoldBoxDatas;
    }
    return nullptr;
}

// [SECTION] the draw ------------------------------------------------------------------------------

int BoxDataManager::PickIndexByWeight(const std::vector<BoxData>& list, int64_t r) {
    // With weights 10, 30 and 60, r = 10 picks row 0, r = 11 and r = 40 pick row 1, and r = 41
    // picks row 2.
    if (list.empty()) return 0;
    int64_t total = std::max(0, list[0].getRewardChange);
    if (r <= total) return 0;
    for (size_t i = 1; i < list.size(); ++i) {
        const int64_t w = std::max(0, list[i].getRewardChange);
        if (total < r && r <= total + w) return static_cast<int>(i);
        total += w;
    }
    return 0;
}

int BoxDataManager::RandomIndexWithProbability(const std::vector<BoxData>& list) {
    // Summed in 64 bits, since a few large int weights could pass INT_MAX. Negative weights count
    // as 0 here just as in PickIndexByWeight, so both work on the same total.
    int64_t sum = 0;
    for (const BoxData& b : list)
        sum += std::max(0, b.getRewardChange);
    int64_t r = 0;
    if (sum > INT_MAX) {
        // Only a damaged table gets here; draw over the whole sum all the same.
        const uint64_t wide =
            (static_cast<uint64_t>(engine().random.NextU32()) << 32) | engine().random.NextU32();
        r = static_cast<int64_t>(wide % static_cast<uint64_t>(sum));
    } else {
        r = engine().random.Range(0, static_cast<int>(sum)); // 0 when the sum is 0
    }
    return PickIndexByWeight(list, r);
}

const BoxData* BoxDataManager::getRewardData(int type) {
    const std::vector<BoxData>* list = ListOf(type);
    if (!list) return nullptr;
    if (list->empty()) {
        PV_LOG_ERROR("no box rows for key grade %d", type);
        return nullptr;
    }
    if (type == static_cast<int>(KeyGrade::Normal)) {
        PreferenceStore& store = engine().prefs();
        // The key's presence decides, not its value. Under RevealBox the flag is written inside
        // the open batch, so it is kept or lost together with the reward it led to.
        if (!store.HasKey("FirstFreeKeyGet")) {
            store.SetBool("FirstFreeKeyGet", true);
            // The first free box is a fixed, friendly reward.
            if (list->size() >= 2) return &(*list)[1];
            PV_LOG_ERROR("the free box list needs two rows; drawing instead");
        }
    }
    return &(*list)[static_cast<size_t>(RandomIndexWithProbability(*list))];
}

// [SECTION] opening a box -------------------------------------------------------------------------

bool BoxDataManager::UseKey(KeyGrade grade) {
    DataManager* dm = DataManager::instance;
    const int entry = static_cast<int>(grade) - kKeyGradeBase;
    if (!dm || dm->getUserStateListData(DataListType::haveKeyList, entry) < 1) return false;
    PreferenceStore& store = engine().prefs();
    PreferenceStore::Batch batch(store);
    dm->setUserStateListData(DataListType::haveKeyList, entry, -1);
    if (dm->MissionManager) dm->MissionManager->FeedKeyUse(grade);
    // Read after the decrement, so only the use that takes the count from 1 to 0 restarts the
    // charge; going from 2 to 1 leaves the stored time alone.
    if (grade == KeyGrade::Normal &&
        dm->getUserStateListData(DataListType::haveKeyList, entry) == 0)
        dm->FreeKeyChargeTime(engine().clock().Now().ToIso());
    // There is one slot for a waiting box, so a box must be revealed before the next key is used.
    store.SetInt(kKeyInUseKey, static_cast<int>(grade));
    batch.Commit();
    return true;
}

std::optional<KeyGrade> BoxDataManager::KeyInUse() const {
    const std::optional<int> grade = engine().prefs().TryGetInt(kKeyInUseKey);
    // The stored number is checked through ListOf before the cast; a value without a list counts
    // as no waiting box.
    if (!grade || !ListOf(*grade)) return std::nullopt;
    return static_cast<KeyGrade>(*grade);
}

std::optional<BoxDataManager::Reveal> BoxDataManager::RevealBox(KeyGrade grade) {
    DataManager* dm = DataManager::instance;
    if (!dm) return std::nullopt;
    std::optional<Reveal> out;
    PreferenceStore& store = engine().prefs();
    {
        // The inner scope ends the batch before the server calls below, which therefore run on
        // booked state.
        PreferenceStore::Batch batch(store);
        if (const BoxData* row = getRewardData(static_cast<int>(grade))) {
            // The row is copied, so the result does not depend on the lists staying as they are.
            out = Reveal{*row, false};
            out->isNewCat = GrantReveal(out->row);
        }
        store.DeleteKey(kKeyInUseKey);
        batch.Commit();
    }
    if (out && dm->IsNetworkReachable()) {
        dm->SetUserDataToServer();
        dm->SetKeyNCatData();
    }
    return out;
}

bool BoxDataManager::GrantReveal(const BoxData& row) {
    DataManager* dm = DataManager::instance;
    if (!dm) return false;
    PreferenceStore::Batch batch(engine().prefs());
    dm->MyGold(row.rCount_1);
    dm->MyJewel(row.rCount_2);
    if (dm->MissionManager) dm->MissionManager->FeedGoldGain(row.rCount_1);
    // Must be read before the writes below, which change this very entry. An owned cat skips them
    // and keeps its state and level, gaining only the pieces.
    const bool isNew = dm->getUserStateListData(DataListType::catState, row.rCatId) ==
                       static_cast<int>(CatState::none);
    if (isNew) {
        dm->setUserStateListData(DataListType::catState, row.rCatId,
                                 static_cast<int>(CatState::unlock));
        dm->setUserStateListData(DataListType::catLevel, row.rCatId, 1);
    }
    dm->setUserStateListData(DataListType::catPiece, row.rCatId, row.rCount_3);
    if (dm->MissionManager) dm->MissionManager->FeedBoxOpened();
    batch.Commit();
    return isNew;
}

} // namespace pawvane
