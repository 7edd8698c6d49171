// The numbers of the lane-reach check (track/lane_reach.h) as the game has them: read from a
// built run scene — the runner's lane tween and trigger box, the chunk's row anchors, the slot
// template's trigger and the moving parts of its weaving and charging blocks — and from the cat
// table for the speed.
#pragma once

#include "track/lane_reach.h"

#include <optional>

namespace pawvane {

class CatDataManager;

// The highest track speed a run reaches, over every cat and level of the catalogue: a cat starts
// at its base speed and each dodge adds one while the speed is below the combo cap. Every cat
// runs every map, so this is each map's highest speed. (The super dash goes faster, but the cat
// is invincible then.)
float TopRunSpeed(const CatDataManager& cats);

// The model of the run scene that is loaded now, at TopRunSpeed; empty (logged) when the scene
// has no runner, no layout builder or no cat table.
std::optional<LaneReachModel> LaneReachModelOfRunScene();

} // namespace pawvane
