// RoadMover: on every track chunk. The track calls it: OverUpdate moves the chunk with the
// track's speed, OverFixedUpdate sends a chunk that fell more than 100 units behind to the far end
// of the ring (where the next layout is loaded), SetNight swaps the day dressing for the night one.
#pragma once

#include "platform/component.h"

#include <array>

namespace pawvane {

class GameObject;

class RoadMover : public Component {
public:
    std::array<GameObject*, 2> tiles_{}; // scene-set: 0 day dressing, 1 night dressing

    void OverUpdate();
    void OverFixedUpdate();
    void SetNight();
};

} // namespace pawvane
