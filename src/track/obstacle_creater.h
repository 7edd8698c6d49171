// ObstacleCreater: the obstacle layout builder on a chunk — a grid of slots, R rows of three
// lanes, made when the chunk is made and only shown and hidden afterwards. LoadLevel applies the
// layout of the run controller's current level: everything hidden first, then each row's blocks.
#pragma once

#include "platform/component.h"
#include "platform/prefab.h"

#include <string_view>
#include <vector>

namespace pawvane {

class ObstacleChecker;
class Transform;

class ObstacleCreater : public Component {
public:
    // Scene-set to R entries each (their length is the row count); filled when the object is
    // created.
    std::vector<ObstacleChecker*> checkersL, checkersC, checkersR;
    // Scene-set row anchors, at least R each.
    std::vector<Transform*> checkerLTran, checkerCTran, checkerRTran;
    Prefab osbs; // scene-set: the slot template with its 15 blocks

    void LoadLevel();
    void NoneLoad();
    void SetShowPos(std::string_view mapText);

    size_t rowCount() const { return checkersL.size(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void FillLane(std::vector<ObstacleChecker*>& lane, const std::vector<Transform*>& anchors);
};

} // namespace pawvane
