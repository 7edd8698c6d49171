// A part of the engine that runs at fixed points of the frame: physics contacts, input, tweens,
// the renderer. Systems are added to the engine by whoever owns them and run in the order added.
#pragma once

namespace pawvane {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // First thing of a frame, before its clocks move: the frame took `realSeconds` (a run
    // journal records it here, with the state the frame starts from).
    virtual void BeforeFrame(double /*realSeconds*/) {}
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
    // The application is paused or resumed (Engine::SendApplicationPause), before the components
    // are told. It comes between frames, as input does.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Last of a frame, after end-of-frame destruction.
    virtual void AfterFrame() {}
};

} // namespace pawvane
