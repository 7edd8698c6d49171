// A switch that a click turns on or off; toggles with the same group number (other than 0) are
// exclusive: turning one on turns the others off, and clicking the one that is on does nothing
// unless optionCanBeNone. Group members are every awoken toggle of the engine with that number,
// shown or hidden, so a hidden tab still leaves its group.
//
// onChange runs on every change of the value, by click or by Set. When one turns on in a group,
// it is on before the others are turned off, so every callback of the change sees exactly one
// toggle of the group on; the others' callbacks run first, the new one's last.
#pragma once

#include "platform/component.h"
#include "platform/live_registry.h"
#include "ui_event_handler.h"

#include <functional>
#include <vector>

namespace pawvane {

class Widget;

class Toggle : public Component, public UIEventHandler {
public:
    int group = 0;
    bool optionCanBeNone = false;
    // The value taken when the toggle wakes (without callbacks).
    bool startsActive = false;
    // Shown (alpha 1) while on and hidden (alpha 0) while off, when set.
    Widget* activeSprite = nullptr;
    // Shown while on and hidden while off, when set.
    GameObject* activeObject = nullptr;
    std::vector<std::function<void()>> onChange;

    bool value() const { return value_; }
    void Set(bool state, bool notify = true);

    // The toggle whose onChange callbacks run, else nullptr.
    static Toggle* current();
    // The toggle of the group that is on, or nullptr.
    static Toggle* GetActiveToggle(const Engine& engine, int group);

    void OnClick() override;

protected:
    void Awake() override;
    void OnDestroy() override { LiveRegistry<Toggle>::Remove(*this); }

private:
    friend class LiveRegistry<Toggle>;
    void Show();
    void Notify();

    bool value_ = false;
    size_t registryIndex_ = LiveRegistry<Toggle>::kNotListed;
};

} // namespace pawvane
