// Whether a map's layouts can be run through without a hit: the runner is played forward in small
// steps of time along the map's layouts, laid end to end as the track streams them, at one
// constant speed (the highest the map reaches), and every way it can move — a swipe left or
// right at any step, each lane change following the runner's own tween, a new swipe starting from
// the lane the last one aimed at (but none turning back before halfway) — is kept while it touches
// no hazard. A row fails when, as it passes the runner, no way is left (the runner would have to be
// hit there); the check then starts again from every lane that is clear, so one bad row does not
// hide the next.
//
// Hazards are what hurts or stops the runner on contact: damaging blocks, traps and holes (in
// their slot's box), and the moving parts of the weaving and charging blocks (in their own box,
// moving as HazardMover moves them once their approach animation starts). Pickups, the portal
// and empty slots are not in the way. The leap skill, the shield and invincibility are not used:
// the check asks what an ordinary lane change can do.
//
// The numbers come from the game: LaneReachModelOf (src/scenes) reads them from a built run
// scene and the cat table; nothing here knows the scene's tuning.
#pragma once

#include "layout_reader.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace pawvane {

struct LaneReachModel {
    // Track: lanes `laneSpacing` apart (left, centre, right at -1, 0, +1 times it); a chunk's rows
    // from `firstRowZ`, `rowSpacing` apart, chunks `chunkLength` long; the first chunk starts at
    // the runner.
    float laneSpacing = 0;
    float rowSpacing = 0;
    float firstRowZ = 0;
    float chunkLength = 0;
    float speed = 0; // units per second
    // Runner: its lane tween (seconds, and the shape from raw factor 0..1 to moved fraction) and
    // the half extents (x, z) of its trigger box; the shortest time between two swipes.
    float laneSeconds = 0;
    std::function<float(float)> laneShape;
    float runnerHalfWidth = 0, runnerHalfDepth = 0;
    float swipeSeconds = 0;
    // Blocks: the half extents (x, z) of a slot and of a moving part; when the approach
    // animation starts (distance ahead of the runner); the weave (lane offset either side, full
    // swings per second) and the charge speeds of FORWARD and FORWARD2.
    float slotHalfWidth = 0, slotHalfDepth = 0;
    float partHalfWidth = 0, partHalfDepth = 0;
    float weaveApproach = 0, chargeApproach = 0;
    float weaveAmplitude = 0, weaveFrequency = 0;
    float chargeSpeed = 0, charge2Speed = 0;
    // Step of the simulation, seconds.
    float stepSeconds = 1.0f / 240;
};

// One layout: its rows in file order (right, centre, left per row).
using LayoutGrid = std::vector<LayoutRow>;

struct LaneReachRow {
    int layout = 0; // index among the map's layouts
    int row = 0;
    std::array<bool, 3> lanes{}; // lanes (0 left, 1 centre, 2 right) the runner can be in
    bool reachable = true;       // some lane is
};

struct LaneReachResult {
    std::vector<LaneReachRow> rows; // every row of every layout, in track order
    std::vector<LaneReachRow> failures() const;
};

// A layout's text as rows (at most `maxRows`, as a chunk reads it).
LayoutGrid ParseLayoutGrid(std::string_view text, size_t maxRows);

LaneReachResult CheckLaneReach(const LaneReachModel& model, const std::vector<LayoutGrid>& layouts);

} // namespace pawvane
