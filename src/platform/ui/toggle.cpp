/*
 * Keeps on/off switches and their exclusive groups. Awake lists each toggle in a registry shared
 * by all engines, so group searches also compare the engine. Set stores the value and updates the
 * visuals first, then turns off the rest of the group, then runs this toggle's callbacks.
 */
#include "toggle.h"

#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "widget.h"

namespace pawvane {

namespace {
Toggle* g_current = nullptr;
} // namespace

Toggle* Toggle::current() {
    return g_current;
}

Toggle* Toggle::GetActiveToggle(const Engine& engine, int group) {
    for (Toggle* t : LiveRegistry<Toggle>::Items())
        if (t && t->group == group && t->value_ && &t->engine() == &engine) return t;
    return nullptr;
}

void Toggle::Awake() {
    LiveRegistry<Toggle>::Compact();
    LiveRegistry<Toggle>::Add(*this);
    if (Widget* w = gameObject().GetComponent<Widget>()) w->takesEvents = true;
    // Without callbacks, but it still turns off a group member that woke earlier and is on.
    if (startsActive) Set(true, false);
    Show();
}

void Toggle::OnClick() {
    // Only clicks are refused here; Set(false) from code can leave a group with no toggle on.
    if (value_ && group != 0 && !optionCanBeNone) return;
    Set(!value_);
}

void Toggle::Set(bool state, bool notify) {
    if (state == value_) return;
    value_ = state;
    Show();
    if (state && group != 0) {
        // A copy: callbacks may wake more toggles or change groups.
        std::vector<Toggle*> others;
        for (Toggle* t : LiveRegistry<Toggle>::Items())
            if (t && t != this && t->group == group && t->value_ && &t->engine() == &engine())
                others.push_back(t);
        for (Toggle* other : others)
            if (other->registryIndex_ != LiveRegistry<Toggle>::kNotListed)
                other->Set(false, notify);
    }
    if (notify) Notify();
}

void Toggle::Notify() {
    // Turning one toggle on runs callbacks of others, and callbacks may call Set themselves, so
    // the outer toggle is put back afterwards.
    Toggle* before = g_current;
    g_current = this;
    RunAllGuarded(gameObject(), "toggle change", onChange);
    g_current = before;
}

void Toggle::Show() {
    if (activeSprite) activeSprite->SetAlpha(value_ ? 1.0f : 0.0f);
    if (activeObject) activeObject->SetActive(value_);
}

} // namespace pawvane
