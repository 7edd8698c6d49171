/*
 * Builds a ring of road chunks for the chosen stage in a coroutine, then starts the game and
 * drives the chunks from Update and FixedUpdate while the run is on. A chunk that is recycled is
 * moved behind lastChunk rather than created anew, so the ring keeps its size. Timers run
 * alongside: MapChange picks a new world bend and camera roll and schedules itself again, and a
 * hit sets speed to 0 until ResetSpeed takes it back from the game controller. Night is switched
 * on for the chunks at once, while the sky blends over in a coroutine.
 */
#include "map_manager.h"

#include "data/data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/render_settings.h"
#include "platform/tween/tween_color.h"
#include "platform/tween/tween_rotation.h"
#include "platform/world_bend.h"
#include "road_mover.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "shell/sound_manager.h"

namespace pawvane {

namespace {

constexpr float kBuildWait = 0.3f;
constexpr float kChunkWait = 0.1f;
constexpr float kStartWait = 1.5f;
constexpr float kRoll = 8;
constexpr float kRollSeconds = 2;
constexpr float kLevelSeconds = 0.5f;
constexpr float kBendX = -0.7f;
constexpr float kBendRate = 0.3f;
constexpr int kNightSound = 4;

GameController* Gc() {
    return GameController::instance;
}

void Music(int clip) {
    if (SoundManager* s = SoundManager::instance) s->ChangeBGM(clip);
}

} // namespace

void MapManager::Awake() {
    SetInstance(instance);
    TrackLink::instance = this;
}

void MapManager::OnDestroy() {
    // Clears the link only if it still points here, so a manager that registered later is not cut
    // off.
    if (TrackLink::instance == this) TrackLink::instance = nullptr;
}

void MapManager::Start() {
    StartCoroutine(InstantiateMap());
    Invoke("MapChange", kFirstBendDelay, [this] { MapChange(); });
}

bool MapManager::RunIsOn() const {
    const GameController* gc = Gc();
    return gc && gc->isGameStart && !gc->isCharDeath && !gc->isNext;
}

Routine MapManager::InstantiateMap() {
    co_await WaitForSeconds(kBuildWait);
    GameController* gc = Gc();
    if (gc) {
        // With a DataManager the controller's stage decides; without one, the stage set here is
        // passed to the controller. The tutorial flag overrides either.
        if (DataManager::instance)
            stage = static_cast<StageSelect>(gc->CurrentStage());
        else
            gc->CurrentStage(static_cast<int>(stage));
        if (gc->isTutorial) stage = StageSelect::Tutorial;
    }
    auto showStart = [this](size_t i) {
        if (i < startMap.size() && startMap[i]) startMap[i]->SetActive(true);
    };
    switch (stage) {
    case StageSelect::Tutorial:
        Music(1);
        showStart(0);
        mapBlocks = stage_Tu;
        break;
    case StageSelect::Forest:
        Music(1);
        showStart(0);
        mapBlocks = stage_1;
        break;
    case StageSelect::Block:
        Music(3);
        showStart(1);
        mapBlocks = stage_2;
        break;
    case StageSelect::Cloud:
        Music(5);
        showStart(2);
        mapBlocks = stage_3;
        break;
    case StageSelect::Spring:
        mapBlocks = stage_4;
        break;
    default:
        // No chunk set for this map: the run goes on over an empty track.
        PV_LOG_WARN("map %d has no track chunks", static_cast<int>(stage));
        break;
    }
    // Sized up front with nulls because the waits below let frames run while the ring is partly
    // filled; the loops over it skip null entries.
    roadArray.assign(mapBlocks.size(), nullptr);
    for (size_t i = 0; i < mapBlocks.size(); ++i) {
        co_await WaitForSeconds(kChunkWait);
        GameObject& chunk = mapBlocks[i].Instantiate(engine());
        // Chunk i starts at i * chunkSize, so the last one built is the farthest and lastChunk
        // ends up marking the end of the track.
        chunk.transform().localPosition = {0, 0, static_cast<float>(i) * chunkSize};
        roadArray[i] = chunk.GetComponent<RoadMover>();
        lastChunk = &chunk;
    }
    co_await WaitForSeconds(kStartWait);
    // The controller is looked up again, since it may have changed during the waits. With 10
    // chunks, the waits before this point add up to 0.3 + 10 * 0.1 + 1.5 = 2.8 seconds.
    if ((gc = Gc())) {
        gc->isNext = false;
        gc->StartGame();
    }
}

// [SECTION] streaming -----------------------------------------------------------------------------

void MapManager::Update() {
    if (!RunIsOn()) return;
    for (RoadMover* r : roadArray)
        if (r) r->OverUpdate();
}

void MapManager::FixedUpdate() {
    if (!RunIsOn()) return;
    // By index: a recycle does not change the ring, but keep to what the step began with.
    for (size_t i = 0; i < roadArray.size(); ++i)
        if (roadArray[i]) roadArray[i]->OverFixedUpdate();
    // Covers a fraction of the remaining gap per step: a deltaTime of 0.02 gives 0.02 * 0.3 =
    // 0.006 of it, so a new target bends the world gradually.
    if (c_Con)
        c_Con->bend = Vector3::Lerp(c_Con->bend, newPos, engine().time.deltaTime * kBendRate);
}

void MapManager::DestroyChunk(RoadMover& moveElement) {
    if (!lastChunk) return;
    // Read before lastChunk is reassigned, or the chunk would be placed relative to itself. Using
    // the current position keeps the spacing at chunkSize even though the track has moved since it
    // was built.
    const Vector3 last = lastChunk->transform().position();
    lastChunk = &moveElement.gameObject();
    moveElement.transform().SetPosition({last.x, last.y, last.z + chunkSize});
}

// [SECTION] bend and camera roll ------------------------------------------------------------------

void MapManager::MapChange() {
    const float b =
        yBand.empty()
            ? 0
            : yBand[static_cast<size_t>(engine().random.Range(0, static_cast<int>(yBand.size())))];
    newPos = {kBendX, b, 0};
    if (camRot) {
        // The roll starts from the previous target and leans against the sign of the bend: a
        // positive b rolls to -8, a negative one to 8, and 0 levels the camera.
        camRot->from.z = camRot->to.z;
        camRot->to.z = b > 0 ? -kRoll : b < 0 ? kRoll : 0;
    }
    const GameController* gc = Gc();
    if (gc && gc->isCharDeath) return;
    if (camRot) {
        camRot->duration = kRollSeconds;
        camRot->Restart();
    }
    // The chain of timers continues only while the game has started; a dead runner has already
    // ended it above.
    if (gc && gc->isGameStart)
        Invoke("MapChange", static_cast<float>(engine().random.Range(5, 7)),
               [this] { MapChange(); });
}

// [SECTION] hit stop ------------------------------------------------------------------------------

void MapManager::SetHittingSpeed() {
    // A second hit during a stop drops the pending reset, so the stop lasts its full time from the
    // latest hit. On death no new reset is scheduled; the camera is levelled instead.
    CancelInvoke("ResetSpeed");
    const GameController* gc = Gc();
    if (gc && gc->isCharDeath) {
        if (camRot) {
            camRot->from.z = camRot->to.z;
            camRot->duration = kLevelSeconds;
            camRot->to.z = 0;
            camRot->Restart();
        }
        return;
    }
    speed = 0;
    Invoke("ResetSpeed", kHitStopSeconds, [this] { ResetSpeed(); });
}

void MapManager::ResetSpeed() {
    GameController* gc = Gc();
    if (gc) gc->isCharHit = false;
    if (CharacterControllerIngame* r = CharacterControllerIngame::instance) r->SetChrAnim();
    // Taken from the controller rather than saved at the hit, so a mapSpeed changed during the
    // stop takes effect.
    speed = gc ? gc->mapSpeed : speed;
}

// [SECTION] night ---------------------------------------------------------------------------------

void MapManager::SetAmbient(Color c) {
    if (RenderSettings* rs = engine().FindObjectOfType<RenderSettings>()) rs->ambientLight = c;
}

void MapManager::SetSkyMaterial(bool isDark) {
    if (!isDark) {
        isNight_ = false;
        SetAmbient({1, 1, 1, 1});
        if (skyMat && skyMat->material) skyMat->material->SetFloat("_Blend", 0);
        return;
    }
    isNight_ = true;
    for (RoadMover* r : roadArray)
        if (r) r->SetNight();
    StartCoroutine(SetRender());
    if (SoundManager* s = SoundManager::instance) s->ChangeEffects(kNightSound);
    const GameController* gc = Gc();
    // These two stages switch to their own night clip; for other stages the music is left as it
    // is.
    if (gc && gc->CurrentStage() == 2000) Music(4);
    if (gc && gc->CurrentStage() == 1000) Music(2);
}

// Blends the sky in steps of 0.01, each after a real-time wait, so it goes on while the time scale
// is 0 and takes about a second or more.
Routine MapManager::SetRender() {
    float blend = 0;
    if (skyLight) skyLight->PlayForward();
    SetAmbient(ambiColor);
    while (blend < 1) {
        co_await WaitForSecondsRealtime(0.01f);
        blend += 0.01f;
        if (skyMat && skyMat->material) skyMat->material->SetFloat("_Blend", blend);
    }
    // Repeated additions of 0.01 need not land on 1 exactly, so the final value is written
    // outright.
    if (skyMat && skyMat->material) skyMat->material->SetFloat("_Blend", 1);
}

} // namespace pawvane
