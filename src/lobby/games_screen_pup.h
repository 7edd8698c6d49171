// GamesScreenPup: what the games service's two screens (AchievementPupControl and
// LeaderboardPupControl) share: a popup over a recycling scroll list that opens only when the
// service can answer, waits for the answer with a loading text, and pages its list by buttons
// (the keyboard's way through a list: the arrows reach the buttons, Return presses them).
//
// Opening: without a network the common dialog says "networkoffline", signed out of the service
// (or without one) "gamesnotsignedin", and the popup stays closed. An answer that failed closes
// the popup with "networkerror". An answer that comes after the popup was closed again is
// dropped, and so is one that comes after the lobby has gone (the screens hold a weak reference).
#pragma once

#include "shell/popup_base.h"

#include <functional>
#include <memory>

namespace pawvane {

class GameObject;
class GamesServiceLink;
class RecyclingScrollList;
struct GamesReply;

class GamesScreenPup : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    RecyclingScrollList* wrapper = nullptr; // its itemTemplate: the row template
    GameObject* loadingObj = nullptr;       // shown while the answer is on its way
    int rowsPerPage = 5;                    // the rows the list's view shows: one page

    // Moves the list by `pages` pages (negative: up), within its ends.
    void ScrollPage(int pages);
    // Whether an answer is on its way.
    bool waiting() const { return waiting_; }

    void ClosePupTPTS() override;

protected:
    void OnDestroy() override;

    // Opens the popup when the service can answer and returns the service, else tells the
    // player why in the common dialog and returns null.
    GamesServiceLink* OpenForService();
    // A screen for the link that hands the answer to `show` while this popup waits for it.
    template <class Reply, class Self>
    std::function<void(const Reply&)> Screen(void (Self::*show)(const Reply&)) {
        std::weak_ptr<GamesScreenPup*> weak = self_;
        return [weak, show](const Reply& reply) {
            const auto self = weak.lock();
            if (self && (*self)->Came(reply)) (static_cast<Self*>(*self)->*show)(reply);
        };
    }

private:
    // Whether the answer is to be shown: false when nothing waited for it, or when it failed
    // (the popup then closes with the common dialog's notice).
    bool Came(const GamesReply& reply);
    void ShowLoading(bool shown);

    bool waiting_ = false;
    std::shared_ptr<GamesScreenPup*> self_ = std::make_shared<GamesScreenPup*>(this);
};

} // namespace pawvane
