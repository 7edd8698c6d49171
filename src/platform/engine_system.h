// A part of the engine that runs at fixed points of the frame: physics contacts, input, tweens,
// the renderer. Systems are added to the engine by whoever owns them and run in the order added.
#pragma once

namespace pawvane {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After each fixed step: trigger contacts are found and reported here.
    virtual void AfterFixedStep() {}
    // Before Update: input of the frame is made visible.
    virtual void BeforeUpdate() {}
    // After LateUpdate: tweens advance.
    virtual void AfterLateUpdate() {}
    // Last before end-of-frame destruction: drawing and audio output.
    virtual void Render() {}
    // A scene switch is about to destroy the scene's objects.
    virtual void BeforeSceneUnload() {}
};

} // namespace pawvane
