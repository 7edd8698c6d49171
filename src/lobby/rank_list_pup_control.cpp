/*
 * Loads the ranking board page by page and shows it in the scroll list. A refreshed row reads its
 * position through RowAt and, if that is blank, calls AskPage; PageCame stores the reply and
 * refreshes the page's rows, which then find their data. The first reply builds the list, and
 * Failed drops everything so that the next opening begins again. waiting_ and pages_ together keep
 * a page from being requested twice.
 */
#include "rank_list_pup_control.h"

#include "data/data_manager.h"
#include "lobby/rank_item_slot.h"
#include "lobby/ui_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/recycling_scroll_list.h"

#include <algorithm>

namespace pawvane {

namespace {

// RowAt returns a reference, so the blank row has to outlive the call.
const RankData kBlankRow{};

GameServerLink* Backend() {
    return DataManager::instance ? DataManager::instance->GameServer : nullptr;
}

bool Online() {
    return DataManager::instance && DataManager::instance->IsNetworkReachable() && Backend();
}

void Tell(CommonPupType notice) {
    if (UIManager* ui = UIManager::instance) ui->CallCommonPup(notice);
}

} // namespace

// [SECTION] opening -------------------------------------------------------------------------------

void RankListPupControl::OpenRanking() {
    if (!Online()) {
        Tell(CommonPupType::networkoffline);
        return;
    }
    // Opened before the page is asked for, so a request that fails at once finds this popup open
    // and can close it.
    CallPupTPTS();
    if (!built_ && waiting_.empty()) AskPage(0);
}

void RankListPupControl::ShowMyRank() {
    // A list of one row has nowhere to scroll, and dataSize - 1 would make the division below one
    // by zero.
    if (!hasMine_ || !wrapper || dataSize <= 1) return;
    AskPage(myPosition_ / pageSize);
    // Progress runs from 0 at the first row to 1 at the last: position 45 of 101 rows gives 45 /
    // 100 = 0.45.
    wrapper->SetScrollProgress(static_cast<float>(myPosition_) / static_cast<float>(dataSize - 1));
}

// [SECTION] pages ---------------------------------------------------------------------------------

const RankData& RankListPupControl::RowAt(int index) const {
    // Keeps the division and remainder below valid if pageSize is set to 0. With pages of 20,
    // position 45 is entry 5 of page 2.
    const int size = std::max(1, pageSize);
    const auto page = pages_.find(index / size);
    if (page == pages_.end()) return kBlankRow;
    const size_t at = static_cast<size_t>(index % size);
    // A page may hold fewer rows than pageSize; positions past its end read as blank.
    return at < page->second.size() ? page->second[at] : kBlankRow;
}

void RankListPupControl::AskPage(int page) {
    GameServerLink* backend = Backend();
    // insert reports false for a page already waiting, so this both tests and marks it. The mark
    // is set before the request goes out, because PageCame ignores a page that is not waiting.
    if (!backend || page < 0 || pages_.count(page) || !waiting_.insert(page).second) return;
    std::weak_ptr<RankListPupControl*> weak = self_;
    backend->GetRankPage(page * pageSize, pageSize, [weak, page](const RankPage& reply) {
        if (const auto self = weak.lock()) (*self)->PageCame(page, reply);
    });
}

void RankListPupControl::PageCame(int page, const RankPage& reply) {
    if (!waiting_.erase(page)) return; // asked before a failure that started over
    if (reply.hasErrors) {
        Failed();
        return;
    }
    hasMine_ = reply.hasMine;
    myPosition_ = reply.myPosition;
    if (reply.hasMine) ShowMine(reply.mine);
    // Stored before the list is built or refreshed, since those rows read it through RowAt; a row
    // still finding a blank would ask for the page again.
    pages_[page] = reply.rows;
    if (!built_) {
        built_ = true;
        // Set before Build, because OnItemRefresh turns away positions at or beyond dataSize.
        // Later replies do not change it.
        dataSize = reply.total;
        if (wrapper) {
            wrapper->SetCallbacks([this](GameObject& row, int i) { OnItemRefresh(row, i); },
                                  [this](GameObject& row, int i) { OnItemClick(row, i); });
            wrapper->Build(dataSize, 0);
        }
        return;
    }
    if (!wrapper) return;
    for (int i = 0; i < static_cast<int>(reply.rows.size()); ++i)
        wrapper->RefreshIndex(page * pageSize + i);
}

void RankListPupControl::Failed() {
    // What came may be out of step with a board that has moved since: the next opening starts
    // from the top page again.
    pages_.clear();
    waiting_.clear();
    built_ = false;
    dataSize = 0;
    if (wrapper) wrapper->Build(0, 0);
    // The player may have closed the ranking while the page was under way; closing it again would
    // clear the record of whichever popup is open now.
    if (OpenPopup() == this) ClosePupTPTS();
    Tell(CommonPupType::networkerror);
}

// [SECTION] rows ----------------------------------------------------------------------------------

bool RankListPupControl::IsMine(const RankData& row) const {
    // The empty check keeps a blank row from matching when the player's own id is empty too.
    return !row.UserId.empty() && DataManager::instance &&
           row.UserId == DataManager::instance->MyUserId();
}

void RankListPupControl::ShowMine(const RankData& row) {
    if (!mySlot) return;
    mySlot->curRankData = row;
    mySlot->isMyRank = true;
    mySlot->SetData();
}

void RankListPupControl::OnItemRefresh(GameObject& row, int index) {
    auto* slot = row.GetComponent<RankItemSlot>();
    if (!slot || index < 0 || index >= dataSize) return;
    const RankData& data = RowAt(index);
    if (data.UserId.empty()) AskPage(index / pageSize);
    slot->curRankData = data;
    slot->isMyRank = IsMine(data);
    // The player's row passing through the list also updates the fixed slot.
    if (slot->isMyRank) ShowMine(data);
    slot->SetData();
}

void RankListPupControl::OnItemClick(GameObject& /*row*/, int index) {
    SelectElement(index);
}

void RankListPupControl::SelectElement(int index) {
    const int previous = selectedIndex;
    selectedIndex = index;
    if (!wrapper) return;
    // The old row is refreshed after selectedIndex has changed, so both rows are redrawn with the
    // new selection in place.
    wrapper->RefreshIndex(previous);
    wrapper->RefreshIndex(index);
}

void RankListPupControl::OnDestroy() {
    // Drops the only lasting owner, so the lock in a later reply fails and this object is not
    // touched.
    self_.reset();
}

} // namespace pawvane
