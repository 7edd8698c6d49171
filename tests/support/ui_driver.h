// Presses, drags and clicks widgets by object, not by pixel: the driver finds the object's widget
// centre on screen, queues touches in the engine's input as a finger would, and steps one frame
// per event so the UI input system sees them at the frame's input point, as in the game.
//
//     UIDriver ui(engine);
//     ui.Click(okButton);                   // press and release on it: one click
//     ui.Drag(keyIcon, {0, 300});           // press, move 300 virtual pixels up, release
//     EXPECT_EQ(&okButton, ui.Press(okButton)); // what the press actually hit (a cover, say)
#pragma once

#include "frame_stepper.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

#include <stdexcept>

namespace pawvane::testing {

class UIDriver {
public:
    static constexpr int kFinger = 7;

    explicit UIDriver(Engine& engine, double frameSeconds = kFrameSeconds)
        : engine_(engine), frame_(frameSeconds) {}

    // Centre of the object's widget in virtual pixels / window pixels.
    Vector2 VirtualPoint(const GameObject& object) const {
        const Widget* w = object.GetComponent<Widget>();
        if (!w) throw std::logic_error("'" + object.name + "' has no widget to press");
        const auto c = w->worldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    Vector2 ScreenPoint(Vector2 virtualPoint) const { return Root().VirtualToScreen(virtualPoint); }

    // Touches down on the object; returns what the press hit (nullptr: nothing).
    GameObject* Press(const GameObject& object) { return PressAt(VirtualPoint(object)); }
    GameObject* PressAt(Vector2 virtualPoint) {
        at_ = ScreenPoint(virtualPoint);
        engine_.input.QueueTouchBegin(kFinger, at_);
        Frame();
        const UIInputSystem* ui = UIInputSystem::Of(engine_);
        if (!ui) throw std::logic_error("the engine has no UI input system");
        for (const UITouch& t : ui->touches())
            if (t.pointerId == kFinger) return t.pressed;
        return nullptr;
    }
    // Moves the held finger by a delta in virtual pixels, in `steps` frames.
    void MoveBy(Vector2 virtualDelta, int steps = 1) {
        const float k = Root().pixelSizeAdjustment();
        const Vector2 step = virtualDelta * (1.0f / (k * static_cast<float>(std::max(1, steps))));
        for (int i = 0; i < std::max(1, steps); ++i) {
            at_ = at_ + step;
            engine_.input.QueueTouchMove(kFinger, at_);
            Frame();
        }
    }
    // Lifts the finger where it is.
    void Release() {
        engine_.input.QueueTouchEnd(kFinger, at_);
        Frame();
    }
    // Press and release on the object; returns what the press hit.
    GameObject* Click(const GameObject& object) {
        GameObject* hit = Press(object);
        Release();
        return hit;
    }
    // Press on the object, move by a delta (virtual pixels) in `steps` frames, release.
    GameObject* Drag(const GameObject& object, Vector2 virtualDelta, int steps = 4) {
        GameObject* hit = Press(object);
        MoveBy(virtualDelta, steps);
        Release();
        return hit;
    }
    void Frame() { engine_.Tick(frame_); }

private:
    const UIRoot& Root() const {
        const UIRoot* root = UIRoot::FirstOf(engine_);
        if (!root) throw std::logic_error("the engine has no enabled UI root");
        return *root;
    }

    Engine& engine_;
    double frame_;
    Vector2 at_;
};

} // namespace pawvane::testing
