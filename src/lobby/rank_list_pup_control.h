// RankListPupControl: the lobby's ranking popup, the world board of our backend in a recycling
// scroll list (RankItemSlot rows), with the player's own row repeated in a fixed slot below it.
//
// Rows come in pages of pageSize from the backend, each with its entries' relays, so one request
// fills a page (GameServerLink::GetRankPage). The popup keeps the pages that have come, by page
// number, rather than one row per position: a board of millions costs only what was looked at.
// A position whose page has not come reads as a blank row (no user id). The first
// opening asks for the top page, whose reply also sizes the list (the board's entries then) and
// fills the fixed slot with the player's own row, wherever it stands. A row that starts showing
// a position whose page has not come asks for that page, once; the rows of a page are refreshed
// as it arrives. Ranks and the order of ties are the server's. The list is kept when the popup
// closes and opens again; "my rank" scrolls to the player's row.
//
// Without a network the popup does not open and the common dialog says so; a page that fails
// closes the popup with the common dialog's notice, and the next opening starts over.
#pragma once

#include "data/rank_data.h"
#include "shell/popup_base.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace pawvane {

class GameObject;
class RankItemSlot;
class RecyclingScrollList;

class RankListPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    RecyclingScrollList* wrapper = nullptr; // its itemTemplate: the row template
    RankItemSlot* mySlot = nullptr;
    int pageSize = 20;

    // ---- state -----------------------------------------------------------------------------
    int dataSize = 0;
    int selectedIndex = 0;
    // The row at a position: its page's entry, or a blank row while the page has not come.
    const RankData& RowAt(int index) const;

    // The lobby's entry: opens the popup, asking for the first page when the list has none.
    void OpenRanking();
    // Scrolls to the player's own row (the button beside the fixed slot).
    void ShowMyRank();
    // The scroll list's callbacks, with the row object and the position it shows.
    void OnItemRefresh(GameObject& row, int index);
    void OnItemClick(GameObject& row, int index);
    void SelectElement(int index);

    // Whether the first page has come and built the list.
    bool built() const { return built_; }
    // Pages asked for and not yet come.
    size_t pagesWaiting() const { return waiting_.size(); }
    bool myPositionKnown() const { return hasMine_; }
    int myPosition() const { return myPosition_; }

protected:
    void OnDestroy() override;

private:
    void AskPage(int page);
    void PageCame(int page, const RankPage& reply);
    void Failed();
    bool IsMine(const RankData& row) const;
    void ShowMine(const RankData& row);

    bool built_ = false;
    bool hasMine_ = false;
    int myPosition_ = 0;
    std::set<int> waiting_;                      // pages asked for
    std::map<int, std::vector<RankData>> pages_; // pages that came, by page number
    // Replies hold a weak reference: once the popup is gone (the lobby left) they do nothing.
    std::shared_ptr<RankListPupControl*> self_ = std::make_shared<RankListPupControl*>(this);
};

} // namespace pawvane
