// The track's side of the calls the run makes into it.
//
// The track is built on the run: it starts the run, counts dodges and hands pickups, hits and
// portals to the runner, so it links the run library and plugs in from above. MapManager
// implements TrackLink and sets `instance` when created (clearing it when destroyed); an
// ObstacleChecker that holds the runner in a trap is handed to the runner as its TrapLink. Without
// a track (tests of the run alone) `instance` is null and the calls are skipped.
#pragma once

namespace pawvane {

class TrackLink {
public:
    static inline TrackLink* instance = nullptr;
    virtual ~TrackLink() = default;

    // MapManager.speed, the one scroll speed every chunk reads.
    virtual float TrackSpeed() const = 0;
    virtual void SetTrackSpeed(float speed) = 0;
    // The hit stop: the track stands for a moment, then resumes (MapManager.SetHittingSpeed).
    virtual void SetHittingSpeed() = 0;
    // Turns the scene to night or back to day (MapManager.SetSkyMaterial).
    virtual void SetSkyMaterial(bool isDark) = 0;
};

// The trap slot that holds the runner: released when the runner struggles free or is let go.
class TrapLink {
public:
    virtual ~TrapLink() = default;

    // Stops the trap's animation (ObstacleChecker.CheckerFalse).
    virtual void CheckerFalse() = 0;
};

} // namespace pawvane
