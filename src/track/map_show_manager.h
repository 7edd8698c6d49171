// MapShowManager: a preview tool for an editing scene — shows where one layout puts blocks (their
// presence only, not their type). A missing layout is logged and nothing is shown.
#pragma once

#include "platform/component.h"

#include <vector>

namespace pawvane {

class GameObject;

class MapShowManager : public Component {
public:
    static inline MapShowManager* instance = nullptr;

    std::vector<GameObject*> obslacleL, obslacleC, obslacleR; // scene-set, one per row
    int stage = 1;  // scene-set: map number (1 Forest, 2 Block, ...)
    int levels = 1; // scene-set: level number

protected:
    void Awake() override;
    void Start() override;
};

} // namespace pawvane
