// Tells the frames that built a scene, the run scene built again by a portal included, for a
// driver that follows the game from outside (the autoplay session).
//
// Told by the engine's switch, never by the address of an object of the scene: the objects of a
// new scene may be made where the last scene's were freed, so a controller at the same address
// can be a new one.
#pragma once

#include "platform/engine.h"

namespace pawvane {

class SceneStarts {
public:
    // Before each frame: a switch pending now is a scene the frame builds.
    void BeforeFrame(const Engine& engine) { switching_ = engine.sceneSwitchPending(); }
    // After the frame: whether it built a scene (or runs one not seen before).
    bool AfterFrame(const Engine& engine) {
        const int now = engine.activeSceneBuildIndex();
        const bool began = switching_ || now != scene_;
        scene_ = now;
        return began;
    }
    // The scene the last frame ran.
    int scene() const { return scene_; }

private:
    bool switching_ = false;
    int scene_ = -1;
};

} // namespace pawvane
