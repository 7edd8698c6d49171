/*
 * Gathers the numbers of the lane-reach check from objects that already exist. The run scene and
 * the cat table are reached through the static instance pointers of their classes, so both must be
 * in place before the call. A missing source ends the call with an empty result; past that check,
 * an absent optional part leaves its model fields at their defaults. Most values are copied, but
 * the lane's shape is a function that still refers to the runner's tween, which ties the model to
 * the loaded scene.
 */
#include "lane_reach_model.h"

#include "data/cat_data_manager.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween/tween_position.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "track/block_types.h"
#include "track/ghost_scripts.h"
#include "track/hazard_mover.h"
#include "track/map_manager.h"
#include "track/obstacle_checker.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

namespace {

// A finger's quickest second swipe: it lifts and comes down again, two frames at the 60 frames a
// second the game runs at.
constexpr float kSwipeSeconds = 2.0f / 60;

// Half the x and z extent of a trigger box in the world.
Vector2 HalfExtent(const Collider& c) {
    // World scale is applied because the size is local, and fabs keeps a mirrored object positive:
    // size 2 at scale -0.5 gives 0.5. The result's y carries the z extent.
    const Vector3 scale = c.transform().lossyScale();
    return {std::fabs(c.size.x * scale.x) / 2, std::fabs(c.size.z * scale.z) / 2};
}

const HazardMover* MoverOf(const ObstacleChecker& slot, BlockTypes type) {
    // Block types count from one and the array from zero, so a type whose value is 0 must not be
    // passed.
    const GameObject* block = slot.obstacles[static_cast<size_t>(type) - 1];
    return block ? block->GetComponent<HazardMover>() : nullptr;
}

} // namespace

float TopRunSpeed(const CatDataManager& cats) {
    // An empty table yields 0.
    float top = 0;
    for (const CatLevelData& row : cats.cLevelDic) {
        float speed = static_cast<float>(row.CSpeed);
        // Steps of one, as dodges add them, so a fractional cap can be overshot by less than one.
        // With a cap of 10, a base of 8 ends at 10 and a base of 12 stays at 12.
        while (speed < GameController::kComboSpeedCap)
            speed += 1;
        top = std::max(top, speed);
    }
    return top;
}

std::optional<LaneReachModel> LaneReachModelOfRunScene() {
    const CharacterControllerIngame* runner = CharacterControllerIngame::instance;
    const ObstacleManager* om = ObstacleManager::instance;
    const MapManager* map = MapManager::instance;
    const CatDataManager* cats = CatDataManager::instance;
    const ObstacleCreater* builder = om && !om->creater_.empty() ? om->creater_.front() : nullptr;
    const Collider* body = runner ? runner->gameObject().GetComponent<Collider>() : nullptr;
    // The order matters: the builder is tested before its rows and checkers are read. Two rows are
    // needed because the row spacing is the difference of the first two anchors.
    if (!runner || !runner->charPos_ || !body || !builder || builder->rowCount() < 2 || !map ||
        !cats || !builder->checkersC.front()) {
        PV_LOG_ERROR("lane reach: the run scene lacks its runner, its layout builders or the cat "
                     "table");
        return std::nullopt;
    }
    LaneReachModel m;
    m.laneSpacing = runner->movePos.x;
    m.firstRowZ = builder->checkerCTran[0]->localPosition.z;
    m.rowSpacing = builder->checkerCTran[1]->localPosition.z - m.firstRowZ;
    m.chunkLength = map->chunkSize;
    m.speed = TopRunSpeed(*cats);

    const TweenPosition& lane = *runner->charPos_;
    m.laneSeconds = lane.duration;
    // The capture refers to the tween component itself, not to a local, so it outlives this
    // function but not the runner.
    m.laneShape = [&lane](float f) { return lane.Shape(f); };
    const Vector2 runnerHalf = HalfExtent(*body);
    m.runnerHalfWidth = runnerHalf.x;
    m.runnerHalfDepth = runnerHalf.y;
    m.swipeSeconds = kSwipeSeconds;

    const ObstacleChecker& slot = *builder->checkersC.front();
    if (const Collider* c = slot.gameObject().GetComponent<Collider>()) {
        const Vector2 half = HalfExtent(*c);
        m.slotHalfWidth = half.x;
        m.slotHalfDepth = half.y;
    }
    m.weaveApproach = ApproachDistance(BlockTypes::ZIGZAG);
    m.chargeApproach = ApproachDistance(BlockTypes::FORWARD);
    if (const HazardMover* weave = MoverOf(slot, BlockTypes::ZIGZAG)) {
        m.weaveAmplitude = weave->amplitude;
        m.weaveFrequency = weave->frequency;
        // The box measured is that of the moving part, not of the whole block.
        if (const Collider* part = weave->part ? weave->part->GetComponent<Collider>() : nullptr) {
            const Vector2 half = HalfExtent(*part);
            m.partHalfWidth = half.x;
            m.partHalfDepth = half.y;
        }
    }
    if (const HazardMover* charge = MoverOf(slot, BlockTypes::FORWARD))
        m.chargeSpeed = charge->speed;
    if (const HazardMover* charge = MoverOf(slot, BlockTypes::FORWARD2))
        m.charge2Speed = charge->speed;
    return m;
}

} // namespace pawvane
