// GPGSManager: the game's client of the platform games service. It signs the local player in at
// boot (and hands the result to the backend sign-in), unlocks achievements when cumulative
// missions pay out, posts a new best score at the end of a run, and opens the service's
// achievement and leaderboard screens (drawn by the lobby, which sets the link's screens).
//
// Created in the boot scene beside the data managers (a child of the data object), so it lives as
// long as DataManager and is reached through `instance` in the lobby and the run. It also stands
// behind GamesServiceLink::instance, which the player data and the run call.
//
// Reports made while the player is not signed in are lost for good, and their local flag is not
// written either. Replies that arrive after this object is gone are dropped.
#pragma once

#include "data/games_service_link.h"
#include "platform/component.h"
#include "platform/games_service.h"

#include <functional>
#include <memory>
#include <string>

namespace pawvane {

class GPGSManager : public Component, public GamesServiceLink {
public:
    static inline GPGSManager* instance = nullptr;

    bool isLogin = false; // the result of the last sign-in

    static constexpr int kLeaderboardRows = 25;

    // Whether the service's local player is signed in.
    bool authenticated() const override;
    void GooglePlayServiceInit();
    // Starts the sign-in; the result reaches the boot as described in OnSignIn.
    void GooglePlayServiceLogin();
    // Achievement 1..10 at 100 %, with its local flag; nothing while signed out.
    void reportAchievement(int aId) override;
    // The score on the best-score leaderboard; nothing while signed out.
    void reportLeaderBoard(int score) override;
    // The catalogue with the player's progress, to achievementsScreen; nothing while signed out.
    void ShowAchievements() override;
    // The top kLeaderboardRows of the best-score board and the player's own entry, to
    // leaderboardScreen (one reply, with the errors of either read); nothing while signed out.
    void ShowLeaderBoard() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Failure: remembered in "GoogleServiceFail", and the boot falls back to the nickname dialog
    // (no name yet) or to the backend account stored in the profile. Success: a one-time code of
    // the service signs the player in to the backend (RegistaerPlayerCall).
    void OnSignIn(const GamesSignInReply& reply);
    // Wraps a reply handler so that it does nothing once this manager is destroyed.
    template <class Reply>
    std::function<void(const Reply&)>
    Guard(std::function<void(GPGSManager&, const Reply&)> onReply);

    std::shared_ptr<GPGSManager*> self_ = std::make_shared<GPGSManager*>(this);
};

} // namespace pawvane
