// The engine fixture with the game's scenes, a scripted backend and a booted profile, for tests
// that play the run scene frame by frame with the input a player gives: swipes as touches, and
// presses of the HUD's widgets by object.
#pragma once

#include "data/data_manager.h"
#include "engine_fixture.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "run/hud_manager.h"
#include "scripted_backend.h"
#include "track/block_types.h"
#include "track/map_manager.h"

#include <string_view>
#include <vector>

namespace pawvane {
class ObstacleChecker;
}

namespace pawvane::testing {

class RunFixture : public EngineFixture {
public:
    // Steps until `done` holds or `seconds` of frames have passed; returns whether it held.
    template <class F> bool StepUntil(F&& done, double seconds) {
        const int frames = static_cast<int>(seconds / kFrameSeconds) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

protected:
    // A map without track chunks: the run plays on an empty track, so a test decides every
    // contact itself.
    static constexpr int kEmptyMap = 4001;

    RunFixture();

    // Loads the boot scene and the state lists, as the boot does on its way to the lobby; marks
    // the in-run and the lobby tutorials done unless asked not to.
    // The game started again over the same data folder, with the scripted backend and the scenes.
    void RelaunchGame();
    // RelaunchGame with our house ads, their clips 30 s long; then the lobby of a booted profile
    // with a rewarded video for jewels playing.
    void RelaunchWithAClip();
    void OpenLobbyWithAClip();
    void Boot(bool tutorialDone = true, bool lobbyTutorialDone = true);
    // The relay: the cats of slots 0, 1, ... (the other slots empty).
    void SetRelay(const std::vector<int>& cats);
    // Loads the run scene and steps until the track has started the run (false if it never did).
    bool StartRun(int map = kEmptyMap);

    // One swipe as a finger gives it: down, moved by `delta` pixels, up (three frames).
    void Swipe(Vector2 delta);
    void SwipeLeft() { Swipe({-120, 0}); }
    void SwipeRight() { Swipe({120, 0}); }
    void SwipeUp() { Swipe({0, 120}); }
    // Presses and releases a widget's object as a finger would (two frames).
    void Tap(const GameObject& object);
    // The object of that name in the active scene (fails the test when missing).
    GameObject& Named(std::string_view name) const;

    DataManager& dm() const { return *DataManager::instance; }
    GameController& gc() const { return *GameController::instance; }
    CharacterControllerIngame& runner() const { return *CharacterControllerIngame::instance; }
    MapManager& map() const { return *MapManager::instance; }
    HUDManager& hud() const { return *HUDManager::instance; }
    // Empties every chunk, now and at later recycles (their level numbers get no layout).
    void ClearTrack();
    // Shows one block in a lane of the chunk row nearest to `ahead` units in front of the
    // runner, on a cleared track; returns its slot.
    ObstacleChecker& Place(BlockTypes type, SIDE lane, float ahead = 12);
    // The text of the first HUD label of that kind.
    std::string LabelText(HUDEnum kind) const;
    // Gives the run up as a player does: the pause button, then the popup's way out once it
    // has slid in.
    void GiveUp();
    // The progress count of a cumulative mission.
    int MissionCount(int mId) const;

    ScriptedBackend scripted;
};

} // namespace pawvane::testing
