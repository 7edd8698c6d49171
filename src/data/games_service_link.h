// The games-service client's side of the calls the player data makes (achievements).
//
// GPGSManager is built on the player data; it sets `instance` when created and clears it when
// destroyed. While it is null (not built yet, or not created) the call is skipped.
#pragma once

namespace pawvane {

class GamesServiceLink {
public:
    static inline GamesServiceLink* instance = nullptr;
    virtual ~GamesServiceLink() = default;

    // GPGSManager.reportAchievement: reports achievement 1..10 when the player is signed in.
    virtual void reportAchievement(int aId) = 0;
};

} // namespace pawvane
