// The result panel: one earned-key effect per key, the gold bonus in percent, the best score with
// "New record!" when this run set it, its particles and slide-in, and the pulled-back camera.
#pragma once

#include "platform/component.h"

#include <array>
#include <string>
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
    // Our own, scene-set: the best score (grouped as the score is), and the "New record!" object,
    // shown only when the run beat the best stored before it.
    Label* bestLabel = nullptr;
    GameObject* newRecord = nullptr;

    void SettingResultPanel(double bonus, int cnt);

private:
    void ShowBest();
    std::string text_;
};

} // namespace pawvane
