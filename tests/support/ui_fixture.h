// An engine with a UI root, the UI input system, tweens and a driver that presses widgets by
// object; plus an event recorder component. For tests of screens built on the UI toolkit.
#pragma once

#include "platform/engine.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_event_handler.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "ui_driver.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {

// Writes every UI event its object receives into `events` ("press", "release", "click",
// "drag start", "drag 0,40", "drag end", "drop <name>", "hover in", "hover out").
class UIEventRecorder : public Component, public UIEventHandler {
public:
    std::vector<std::string> events;

    void OnHover(bool isOver) override { events.push_back(isOver ? "hover in" : "hover out"); }
    void OnPress(bool isPressed) override { events.push_back(isPressed ? "press" : "release"); }
    void OnClick() override { events.push_back("click"); }
    void OnDragStart() override { events.push_back("drag start"); }
    void OnDrag(Vector2 d) override {
        events.push_back("drag " + std::to_string(static_cast<int>(d.x)) + "," +
                         std::to_string(static_cast<int>(d.y)));
    }
    void OnDragEnd() override { events.push_back("drag end"); }
    void OnDrop(GameObject& dragged) override { events.push_back("drop " + dragged.name); }
};

class UIFixture : public ::testing::Test {
protected:
    // A widget that takes events, centred at `center` (virtual pixels) under `parent` (the root
    // when null).
    template <class W = Widget>
    W& MakeWidget(const std::string& name, Vector2 center, Vector2 size, int depth = 0,
                  Transform* parent = nullptr) {
        GameObject& o = engine.CreateObject(name, parent ? parent : &root.transform());
        o.transform().localPosition = {center.x, center.y, 0};
        W& w = o.AddComponent<W>();
        w.SetSize(size.x, size.y);
        w.depth = depth;
        w.takesEvents = true;
        return w;
    }
    UIEventRecorder& Record(Component& c) { return c.gameObject().AddComponent<UIEventRecorder>(); }
    // A key pressed and released (two frames).
    void Key(KeyCode key) {
        engine.input.QueueKey(key, true);
        ui.Frame();
        engine.input.QueueKey(key, false);
        ui.Frame();
    }

    Engine engine;
    UIInputSystem input{engine};
    TweenSystem tweens{engine};
    UIRoot& root = engine.CreateObject("UI Root").AddComponent<UIRoot>();
    UIDriver ui{engine};
};

} // namespace pawvane::testing
