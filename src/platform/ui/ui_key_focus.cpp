// The UI input system's keyboard focus: the arrows move it, Return and Space press what it is on
// (see ui_input_system.h). Nothing here runs before the first arrow: a player who only uses the
// pointer never pays for it.
#include "button.h"
#include "default_button.h"
#include "key_focus_skip.h"
#include "platform/engine.h"
#include "text_input.h"
#include "toggle.h"
#include "ui_input_system.h"
#include "ui_root.h"
#include "widget.h"

#include <cmath>

namespace pawvane {

namespace {

// The cost of a step is its length plus this much of its part to the side: the focus takes the
// nearest control that way, preferring one straight ahead to one as near off to the side.
constexpr float kSideWeight = 1.0f;
// Below this the arrow's way is taken as "no further that way" (rounding of laid-out rows).
constexpr float kAheadMin = 1.0f;
// Only what lies within a cone about the arrow is that way (side up to twice as far as ahead,
// about 63 degrees each side): at the edge of a row the focus stays rather than jump a row.
constexpr float kConeSide = 2.0f;

bool OnScreen(Vector2 p) {
    return std::fabs(p.x) <= UIRoot::kVirtualWidth / 2.0f &&
           std::fabs(p.y) <= UIRoot::kVirtualHeight / 2.0f;
}

// A control that a tap would do something with: an enabled button, a toggle, a default button,
// a text field.
bool IsControl(const GameObject& o) {
    if (const Button* b = o.GetComponent<Button>()) return b->isEnabled() && b->enabled();
    if (const Toggle* t = o.GetComponent<Toggle>()) return t->enabled();
    if (const TextInput* t = o.GetComponent<TextInput>()) return t->enabled();
    return o.GetComponent<DefaultButton>() != nullptr;
}

} // namespace

void UIInputSystem::CollectFocusable() const {
    order_.CollectInTreeOrder(engine_, scratch_);
    focusable_.clear();
    for (const Widget* w : scratch_) {
        const GameObject& o = w->gameObject();
        if (w->takesEvents && w->isVisible() && IsControl(o) && OnScreen(w->worldCenter()) &&
            !FindInParents<KeyFocusSkip>(o))
            focusable_.push_back(w);
    }
    // Covered ones out. HitVirtual reuses the widget list, which is why they were copied out.
    std::erase_if(focusable_, [this](const Widget* w) {
        return HitVirtual(w->worldCenter()) != &w->gameObject();
    });
}

bool UIInputSystem::StillFocusable() const {
    if (!focused_ || !focused_->activeInHierarchy()) return false;
    const Widget* w = focused_->GetComponent<Widget>();
    if (!w || !w->takesEvents || !w->isVisible() || !IsControl(*focused_)) return false;
    const Vector2 at = w->worldCenter();
    if (!OnScreen(at)) return false;
    // Whether something covers it takes a hit test over every widget: made again only when the
    // control moved, the scene changed or some of the UI moved since it last found it uncovered.
    // A steady frame with the focus showing thus costs the checks of the control alone.
    const Uncovered now{focused_, at, engine_.sceneChanges(), engine_.uiMoves()};
    if (now == uncovered_) return true;
    if (HitVirtual(at) != focused_) return false;
    uncovered_ = now;
    return true;
}

GameObject* UIInputSystem::FocusStep(Vector2 from, Vector2 direction) const {
    GameObject* next = nullptr;
    float best = 0;
    for (const Widget* w : focusable_) {
        const Vector2 d = w->worldCenter() - from;
        const float ahead = d.x * direction.x + d.y * direction.y;
        if (&w->gameObject() == focused_ || ahead < kAheadMin) continue;
        const float side = std::fabs(d.x * direction.y - d.y * direction.x);
        if (side > kConeSide * ahead) continue;
        const float cost = d.Length() + kSideWeight * side;
        if (!next || cost < best) {
            next = &w->gameObject();
            best = cost;
        }
    }
    return next;
}

GameObject* UIInputSystem::NearestFocusable(Vector2 to) const {
    GameObject* nearest = nullptr;
    float best = 0;
    for (const Widget* w : focusable_) {
        const float d = (w->worldCenter() - to).Length();
        if (!nearest || d < best) {
            nearest = &w->gameObject();
            best = d;
        }
    }
    return nearest;
}

void UIInputSystem::MoveFocus(Vector2 direction) {
    if (StillFocusable()) {
        CollectFocusable();
        // At the edge it stays.
        if (GameObject* next =
                FocusStep(focused_->GetComponent<Widget>()->worldCenter(), direction))
            focused_ = next;
    } else if (GameObject* preferred = DefaultInFront()) {
        focused_ = preferred; // a fresh start: the screen's default button
    } else {
        // A fresh start without one: that way from where the focus was, else the nearest.
        focused_ = nullptr;
        CollectFocusable();
        focused_ = FocusStep(focusAt_, direction);
        if (!focused_) focused_ = NearestFocusable(focusAt_);
    }
    if (focused_) focusAt_ = focused_->GetComponent<Widget>()->worldCenter();
}

void UIInputSystem::KeyFocusStep() {
    const Input& in = engine_.input;
    if (focused_ && !StillFocusable()) focused_ = nullptr;
    if (selected_) {
        // A text input keeps the keys: Return submits it (BeforeUpdate), Escape ends the typing
        // and gives the arrows back, the focus staying on the field. The screen's own use of
        // Escape (a popup's back rule) hears the same press.
        if (in.GetKeyDown(KeyCode::Escape)) Select(nullptr);
        return;
    }
    if (in.GetKeyDown(KeyCode::LeftArrow)) MoveFocus({-1, 0});
    if (in.GetKeyDown(KeyCode::RightArrow)) MoveFocus({1, 0});
    if (in.GetKeyDown(KeyCode::UpArrow)) MoveFocus({0, 1});
    if (in.GetKeyDown(KeyCode::DownArrow)) MoveFocus({0, -1});
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::Space)) {
        if (GameObject* target = focused_ ? focused_ : DefaultInFront()) ClickByKey(*target);
    }
}

} // namespace pawvane
