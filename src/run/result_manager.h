// The result panel: one earned-key effect per key, the gold bonus in percent, its particles and
// slide-in, and the pulled-back camera.
#pragma once

#include "platform/component.h"

#include <array>
#include <vector>

namespace pawvane {

class GameObject;
class Label;
class ParticleSystem;
class TweenPosition;

class ResultManager : public Component {
public:
    std::vector<Label*> labels_; // scene-set: 0 the gold bonus
    ParticleSystem* ps_ = nullptr;
    std::array<GameObject*, 3> getBtn{};
    std::array<GameObject*, 3> sliceEffect{};
    TweenPosition* tp = nullptr;

    void SettingResultPanel(double bonus, int cnt);
};

} // namespace pawvane
