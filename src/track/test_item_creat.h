// TestItemCreat: a test tool that puts one copy of a template at each of a list of places.
#pragma once

#include "platform/component.h"
#include "platform/prefab.h"

#include <vector>

namespace pawvane {

class Transform;

class TestItemCreat : public Component {
public:
    std::vector<Transform*> creates; // scene-set
    Prefab gos_;                     // scene-set

protected:
    void Start() override;
};

} // namespace pawvane
