// The run scene, Main (build index 2): the run controller and its skills, the track with the
// chunk templates of every map, the obstacle slots and their blocks, the runner with one model
// per cat of the catalogue, the camera rig, the projectiles, the dodge counter, the sky and the
// HUD with its widgets wired to their HUDEnum kinds — and every tuning value of the run, named
// here in one place.
//
// Its objects:
//   GameController (GameController) + SkillManager        ObstacleManager
//   MapManager (the chunk templates of Tutorial, Forest, Block, Cloud, Spring)
//   Environment: RenderSettings, WorldBend, Sky ("_Blend"), Sun (the night light tween)
//   StartArea_Forest / _Block / _Cloud (StartMoveRoad; one shown by the track)
//   CameraRig (camPos, camRot) > Main Camera (Camera, tweenHit)
//   RunnerRig (jumpTween) > Runner (CharacterControllerIngame, lane tween, "Player" volume)
//     > the cat model, the four effect particle systems
//   SwipeController   Projectile (ProjectileMover, "Projectile" volume)   DodgeCounter
//   UI Root > HUD (HUDManager) > labels, bars, notices, buttons, pause, result, cover
#pragma once

#include <array>

namespace pawvane {

class Engine;

namespace main_scene {

// ---- run controller ---------------------------------------------------------------------------
// Run score for the bronze, silver and gold key: a first combo or two earns bronze, a long clean
// stretch silver, a run through to the later maps gold.
inline constexpr std::array<float, 3> kMaxKeyValue{30000, 300000, 1500000};
// Night falls at this layout number of each map (Forest, Block, Cloud, Spring): halfway through.
inline constexpr std::array<int, 4> kDarkCounts{20, 20, 20, 20};

// ---- track ------------------------------------------------------------------------------------
inline constexpr int kChunksPerMap = 4;  // ring of 4 x 90 = 360 units
inline constexpr int kRowsPerChunk = 9;  // a row every 10 units
inline constexpr float kRowSpacing = 10; // along z
inline constexpr float kFirstRowZ = 5;   // row 0, from the chunk's start
inline constexpr float kLaneSpacing = 3; // x distance between lanes (the runner's movePos)
inline constexpr float kChunkLength = 90;
// Candidate sideways bends (see WorldBend): the track curves gently left and right.
inline constexpr std::array<float, 5> kYBand{-1.2f, -0.6f, 0, 0.6f, 1.2f};

// ---- runner -----------------------------------------------------------------------------------
inline constexpr float kLaneTweenSeconds = 0.15f;
inline constexpr float kLeapHeight = 4.5f;
inline constexpr float kLeapSeconds = 1.0f;
inline constexpr float kModelEntrySeconds = 0.5f;

// ---- camera -----------------------------------------------------------------------------------
// The rig's running view is (0, 0, -7) (the runner's code returns there); the opening view is
// where it stands while the track is built.
inline constexpr float kOpeningViewY = 2;
inline constexpr float kOpeningViewZ = -3;
inline constexpr float kFieldOfView = 60;
inline constexpr float kHitFieldOfView = 68;

} // namespace main_scene

// Builds the run scene's objects into the engine (the scene builder registered at index 2).
void BuildMainScene(Engine& engine);

} // namespace pawvane
