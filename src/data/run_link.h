// The run controller's side of the calls the player data makes into a run in progress.
//
// GameController is built on the player data; it sets `instance` when created and clears it when
// destroyed. Outside a run `instance` is null and the per-map values read as 0.
#pragma once

namespace pawvane {

class RunLink {
public:
    static inline RunLink* instance = nullptr;
    virtual ~RunLink() = default;

    // Score and gold of the map being finished (GameController.OpenNowScore and NowCoin).
    virtual int OpenNowScore() const = 0;
    virtual int NowCoin() const = 0;
    // The map being run (GameController.CurrentStage). On the way through a portal MapNum
    // already names the next map, so the map's missions are credited by this one.
    virtual int CurrentStage() const = 0;
};

} // namespace pawvane
