/*
 * Builds the run scene's objects in one pass and wires them together with plain pointers and
 * callbacks; the components do the work once the run plays. The order of the calls matters: the
 * track and the camera both need the MapManager, and the camera needs the runner, which receives
 * the camera's tweens and views. Leap, lane change, camera moves and shot are all tweens set up
 * here and passed through Hold, to be started by the components that keep them. Where a tween's
 * end matters, a finish callback leads back into its component.
 */
#include "main_scene.h"

#include "data/cat_data_manager.h"
#include "main_scene_parts.h"
#include "platform/audio_source.h"
#include "platform/box_collider.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_fov.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_rotation.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "run/projectile_mover.h"
#include "run/skill_manager.h"
#include "run/swipe_controller.h"
#include "scene_sound.h"
#include "shell/sound_catalog.h"
#include "shell/speed_lines_sound.h"
#include "track/check_obstacle.h"
#include "track/map_manager.h"
#include "track/obstacle_manager.h"

#include <cmath>

namespace pawvane {

namespace {

using namespace main_scene;

// The least number of cat models built, also used when there is no catalogue.
constexpr int kShippedCats = 16;
// Places of the rig, not of the camera, which sits kCameraOffset further. With the rig unturned
// the camera stands at (0, 6, -12) in the running view, (0, 4.5, -3) in the action view and (0,
// 12, -22) pulled back.
constexpr Vector3 kRunningView{0, 0, -7};
constexpr Vector3 kCameraOffset{0, 6, -5};
constexpr Vector3 kActionView{0, -1.5f, 2};
constexpr Vector3 kPulledBackView{0, 6, -17};
constexpr Vector3 kProjectileRest{0, -20, 0};
constexpr float kProjectileSeconds = 1.4f;
constexpr float kProjectileRange = 150;

// Goes from 0 up to 1 at the halfway point and back to 0, so one play of a tween leaves and
// returns. The leap is 4.5 high at 0.5 s and down again at 1 s; the hit view widens from 60 to 68
// degrees and back.
float Arch(float t) {
    return std::sin(t * mathf::Pi);
}

void BuildController(Engine& engine) {
    GameObject& o = Object(engine, "GameController");
    GameController& gc = o.AddComponent<GameController>();
    gc.maxKeyValue = kMaxKeyValue;
    gc.darkCounts.assign(kDarkCounts.begin(), kDarkCounts.end());
    gc.skill_ = &Object(engine, "SkillManager", &o.transform()).AddComponent<SkillManager>();
    Object(engine, "ObstacleManager").AddComponent<ObstacleManager>();
}

// The rig moves between the running view, the action view and the pulled-back view; the camera
// on it looks down the track.
void BuildCamera(Engine& engine, MapManager& map, CharacterControllerIngame& runner) {
    GameObject& rig = Object(engine, "CameraRig", nullptr, kRunningView);
    auto& camPos = rig.AddComponent<TweenPosition>();
    camPos.from = kRunningView;
    camPos.to = {0, kOpeningViewY, kOpeningViewZ};
    camPos.duration = 1;
    camPos.method = TweenMethod::EaseInOut;
    Hold(camPos);
    // Only its timing is set here; the MapManager gets the pointer, and from and to keep their
    // defaults.
    auto& camRot = rig.AddComponent<TweenRotation>();
    camRot.duration = 2;
    camRot.method = TweenMethod::EaseInOut;
    Hold(camRot);
    map.camRot = &camRot;

    GameObject& cam = Object(engine, "Main Camera", &rig.transform(), kCameraOffset);
    cam.transform().localEulerAngles = {18, 0, 0};
    Camera& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.farClipPlane = 600;
    auto& punch = cam.AddComponent<TweenFOV>();
    punch.from = kFieldOfView;
    punch.to = kHitFieldOfView;
    punch.duration = 0.3f;
    punch.curve = Arch;
    Hold(punch);

    // kRunningView is not handed over: the runner's code returns to (0, 0, -7) by itself, as
    // main_scene.h notes, so changing that view means changing both.
    runner.camPos = &camPos;
    runner.camChar = kActionView;
    runner.camNormal = kPulledBackView;
    runner.tweenHit = &punch;
}

// The speed lines' wind: a looping source of its own beside the lines, since effect channel 0
// plays one-shots over it.
void SpeedLinesWind(ParticleSystem& lines) {
    AudioSource& wind = lines.gameObject().AddComponent<AudioSource>();
    const SoundClipInfo& clip = kEffectClips.at(kSpeedLinesEffect);
    wind.clip = {std::string(clip.name), clip.length};
    wind.loop = true;
    // Silent at first: the volume has to be raised before the loop is heard, and SpeedLinesSound
    // holds both the lines and the source.
    wind.volume = 0;
    SpeedLinesSound& sound = lines.gameObject().AddComponent<SpeedLinesSound>();
    sound.lines = &lines;
    sound.source = &wind;
}

ParticleSystem& Effect(Engine& engine, Transform& parent, const char* name, Color color,
                       bool loop) {
    GameObject& o = Object(engine, name, &parent, {0, 1, 0});
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.startColor = color;
    p.loop = loop;
    // A one-shot effect gets a burst of 24 and a rate of 10 over half a second. A looping one gets
    // neither burst nor rate, so it shows nothing until its emissionRate is raised.
    p.duration = loop ? 5 : 0.5f;
    p.burstCount = loop ? 0 : 24;
    p.emissionRate = loop ? 0 : 10;
    return p;
}

CharacterControllerIngame& BuildRunner(Engine& engine) {
    // Two nested objects, because two position tweens run at once: the rig takes the leap in y,
    // the runner under it the lane change in x. On one object they would overwrite each other's
    // position.
    GameObject& rig = Object(engine, "RunnerRig");
    auto& leap = rig.AddComponent<TweenPosition>();
    leap.from = {};
    leap.to = {0, kLeapHeight, 0};
    leap.duration = kLeapSeconds;
    leap.curve = Arch;
    Hold(leap);

    GameObject& o = Object(engine, "Runner", &rig.transform());
    o.tag = "Player";
    auto& lane = o.AddComponent<TweenPosition>();
    lane.duration = kLaneTweenSeconds;
    lane.method = TweenMethod::EaseOut;
    Hold(lane);
    // Spans y 0 to 3 from the runner's feet. It hangs under the rig, so at the top of a leap it
    // spans 4.5 to 7.5.
    Collider& body = o.AddComponent<Collider>();
    body.center = {0, 1.5f, 0};
    body.size = {1.2f, 3, 1.2f};

    CharacterControllerIngame& runner = o.AddComponent<CharacterControllerIngame>();
    runner.movePos = {kLaneSpacing, 0, 0};
    runner.jumpTween = &leap;
    leap.AddOnFinished([&runner] { runner.SetNextJump(); });
    // A catalogue of 20 cats gives 20 models, one of 10 still gives 16. BuildCat wraps the model
    // name at 16, so cat 17 uses "cat01".
    const CatDataManager* cats = CatDataManager::instance;
    const int catCount =
        cats ? std::max(kShippedCats, static_cast<int>(cats->CatDataList.size())) : kShippedCats;
    runner.charArray = CatModels(catCount);
    // The speed lines must stay at index 3, which the lines below use.
    runner.particleBundle = {
        &Effect(engine, o.transform(), "HitBurst", {1, 0.3f, 0.2f, 1}, false),
        &Effect(engine, o.transform(), "HealthBurst", {0.3f, 1, 0.4f, 1}, false),
        &Effect(engine, o.transform(), "ShieldBurst", {0.5f, 0.85f, 1, 1}, false),
        &Effect(engine, o.transform(), "SpeedLines", {1, 1, 1, 0.6f}, true),
    };
    runner.particleBundle[3]->playOnAwake = true;
    runner.particleBundle[3]->look = ParticleSystem::Look::Streaks;
    SpeedLinesWind(*runner.particleBundle[3]);
    auto normal = std::make_shared<Material>("CatNormal", "Standard");
    auto ghost = std::make_shared<Material>("CatGhost", "Ghost");
    ghost->color = {0.7f, 0.8f, 1, 0.45f};
    // Index 0 is the normal material, index 1 the see-through one.
    runner.ghostMat = {normal, ghost};
    if (const Device* d = engine.services().device) runner.developmentKeys = d->IsDevelopmentRun();

    runner.swipeMover = &Object(engine, "SwipeController").AddComponent<SwipeController>();
    return runner;
}

// The obstacle-destroying skill's shot: rests out of sight, flies down the runner's lane.
void BuildProjectile(Engine& engine) {
    GameObject& o = Object(engine, "Projectile", nullptr, kProjectileRest);
    o.tag = "Projectile";
    Model(o, "projectile", {1, 0.9f, 0.4f, 1}, {1.2f, 1.2f, 1.2f});
    Collider& c = o.AddComponent<Collider>();
    c.center = {0, 0.5f, 0};
    c.size = {1.6f, 2, 2};
    // Off while the shot rests, as the trail is; both have to be switched on for a flight.
    c.SetEnabled(false);
    auto& flight = o.AddComponent<TweenPosition>();
    flight.from = {0, 0.5f, 2};
    // 148 units in 1.4 s, about 106 units a second on average. Range and duration together set the
    // speed.
    flight.to = {0, 0.5f, kProjectileRange};
    flight.duration = kProjectileSeconds;
    Hold(flight);
    ProjectileMover& p = o.AddComponent<ProjectileMover>();
    GameObject& trail = Object(engine, "Trail", &o.transform());
    trail.AddComponent<ParticleSystem>().startColor = {1, 0.8f, 0.3f, 1};
    trail.SetActive(false);
    p.effect_ = &trail;
    flight.AddOnFinished([&p] { p.EndMove(); });
}

// Just behind the runner, across all three lanes: what leaves it untouched was dodged.
void BuildDodgeCounter(Engine& engine) {
    GameObject& o = Object(engine, "DodgeCounter", nullptr, {0, 0, -5});
    Collider& c = o.AddComponent<Collider>();
    c.center = {0, 1.5f, 0};
    // 3 * 3 + 2 = 11 wide, from x -5.5 to 5.5, so it reaches 2.5 past the centres of the outer
    // lanes at -3 and 3.
    c.size = {3 * kLaneSpacing + 2, 6, 1};
    o.AddComponent<CheckObstacle>();
}

} // namespace

void BuildMainScene(Engine& engine) {
    BuildSoundManager(engine);
    BuildController(engine);
    MapManager& map = Object(engine, "MapManager").AddComponent<MapManager>();
    BuildTrack(engine, map);
    CharacterControllerIngame& runner = BuildRunner(engine);
    BuildCamera(engine, map, runner);
    BuildProjectile(engine);
    BuildDodgeCounter(engine);
    BuildHud(engine);
}

} // namespace pawvane
