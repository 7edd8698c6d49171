// MapManager: the streaming track of the run scene. The runner never moves forward; the world
// streams toward it along moveVector (-z). The track is a fixed ring of chunks — copies of the
// map's chunk templates laid end to end along +z, 90 units each — built once, spread over frames.
// Every frame each chunk moves by `speed`; every physics step a chunk more than 100 units behind
// is moved to the far end of the ring and given the next obstacle layout. The bend of the world
// and the camera roll change at random every 5 or 6 s; a hit stops the track for 0.35 s; the run
// controller turns the scene to night.
//
// `speed` is the one scroll speed every chunk reads. The run controller, the runner's health
// logic, the skills and the result screen write it; the track does not limit it. Nothing is
// created or destroyed after start-up.
#pragma once

#include "data/profile_enums.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/prefab.h"
#include "run/track_link.h"

#include <vector>

namespace pawvane {

class GameObject;
class MeshRenderer;
class RoadMover;
class TweenColor;
class TweenRotation;
class WorldBend;

class MapManager : public Component, public TrackLink {
public:
    static inline MapManager* instance = nullptr;

    static constexpr float kRecycleZ = -100;
    static constexpr float kHitStopSeconds = 0.35f;
    static constexpr float kFirstBendDelay = 3;

    StageSelect stage = StageSelect::Forest; // scene-set default, used without a data manager
    float speed = 1;
    std::vector<float> yBand;       // scene-set: candidate bends
    MeshRenderer* skyMat = nullptr; // scene-set: its material has "_Blend"
    TweenColor* skyLight = nullptr; // scene-set
    WorldBend* c_Con = nullptr;     // scene-set
    std::vector<Prefab> mapBlocks;  // the map in play, chosen at start-up
    std::vector<Prefab> stage_Tu, stage_1, stage_2, stage_3, stage_4; // scene-set
    std::vector<RoadMover*> roadArray; // the live chunks, in creation order
    TweenRotation* camRot = nullptr;   // scene-set: only its z angle is driven
    std::vector<GameObject*> startMap; // scene-set: 0 Forest and Tutorial, 1 Block, 2 Cloud
    Vector3 newPos{};
    float chunkSize = 90;
    Vector3 moveVector{0, 0, -1};
    GameObject* lastChunk = nullptr;
    Color ambiColor{0.35f, 0.4f, 0.65f, 1}; // scene-set: ambient light at night

    Routine InstantiateMap();
    void MapChange();
    void DestroyChunk(RoadMover& moveElement);
    void SetHittingSpeed() override;
    void ResetSpeed();
    void SetSkyMaterial(bool isDark) override;
    Routine SetRender();

    // ---- our own -----------------------------------------------------------------------------
    // The run is on: started, the runner alive, and not waiting to continue from another map.
    bool RunIsOn() const;
    bool isNight() const { return isNight_; }

    // ---- TrackLink ---------------------------------------------------------------------------
    float TrackSpeed() const override { return speed; }
    void SetTrackSpeed(float value) override { speed = value; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SetAmbient(Color c);
    bool isNight_ = false;
};

} // namespace pawvane
