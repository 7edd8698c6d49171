/*
 * Turns the engine's touch and mouse state into handler calls on the objects under the pointers.
 * BeforeUpdate feeds touches, then the mouse, to Press, Move and Release, which share one UITouch
 * record per pointer id from press to release. Hit finds the topmost widget that takes events, and
 * Send delivers a call to the handlers on its object. Handlers may disable objects at any moment,
 * so ForgetObject clears the stored pointers and the code reads them again after each delivery.
 * Keyboard focus on a text field is kept apart, in selected_.
 */
#include "ui_input_system.h"

#include "default_button.h"
#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "scroll_view.h"
#include "text_input.h"
#include "ui_draw_order.h"
#include "ui_event_handler.h"
#include "ui_root.h"
#include "widget.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

namespace {
// Lets the static Of and Forget find the system of a given engine; the constructor adds an entry
// and the destructor removes it.
std::vector<UIInputSystem*> g_systems;
} // namespace

UIInputSystem::UIInputSystem(Engine& engine) : engine_(engine) {
    // current_ and the local touch pointers point into this vector, and up to eight touches fit
    // without moving its elements.
    touches_.reserve(8);
    g_systems.push_back(this);
    engine_.AddSystem(*this);
}

UIInputSystem::~UIInputSystem() {
    engine_.RemoveSystem(*this);
    std::erase(g_systems, this);
}

UIInputSystem* UIInputSystem::Of(const Engine& engine) {
    for (UIInputSystem* s : g_systems)
        if (&s->engine_ == &engine) return s;
    return nullptr;
}

void UIInputSystem::Forget(const GameObject& object) {
    for (UIInputSystem* s : g_systems)
        if (&s->engine_ == &object.engine()) s->ForgetObject(object);
}

// No handler is told. The touch record itself stays, so a later move or release still finds it,
// but Send ignores a null target and the rest of the gesture passes silently.
void UIInputSystem::ForgetObject(const GameObject& o) {
    for (UITouch& t : touches_) {
        if (t.pressed == &o) t.pressed = nullptr;
        if (t.current == &o) t.current = nullptr;
        if (t.dragged == &o) t.dragged = nullptr;
        if (t.scroll && &t.scroll->gameObject() == &o) t.scroll = nullptr;
    }
    if (hovered_ == &o) hovered_ = nullptr;
    if (lastUnder_ == &o) lastUnder_ = nullptr;
    if (selected_ && &selected_->gameObject() == &o) selected_ = nullptr;
    if (focused_ == &o) focused_ = nullptr;
}

// While a pointer event is being handled, this is the object under that pointer; otherwise it is
// the one found by the last event or hover.
GameObject* UIInputSystem::hoveredObject() const {
    return current_ ? current_->current : lastUnder_;
}

float UIInputSystem::Adjustment() const {
    const UIRoot* root = UIRoot::FirstOf(engine_);
    return root ? root->pixelSizeAdjustment() : 1.0f;
}

GameObject* UIInputSystem::Hit(Vector2 screen) const {
    const UIRoot* root = UIRoot::FirstOf(engine_);
    return root ? HitVirtual(root->ScreenToVirtual(screen)) : nullptr;
}

GameObject* UIInputSystem::HitVirtual(Vector2 p) const {
    order_.CollectInTreeOrder(engine_, scratch_);
    const Widget* best = nullptr;
    size_t bestOrder = 0;
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Widget* w = scratch_[i];
        if (!w->takesEvents || !w->Contains(p)) continue;
        // Below is strict and falls back to the tree index, so of two widgets with equal depths
        // the later one in the tree wins.
        if (!best || UIDrawOrder::Below(*best, bestOrder, *w, i)) {
            best = w;
            bestOrder = i;
        }
    }
    return best ? &best->gameObject() : nullptr;
}

// A default button qualifies only if its centre lies on the virtual screen and a hit test there
// returns its own object, which rules out buttons covered by something else that takes events. The
// topmost of those left is returned, or null.
GameObject* UIInputSystem::DefaultInFront() const {
    order_.CollectInTreeOrder(engine_, scratch_);
    candidates_.clear();
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const Widget* w = scratch_[i];
        if (w->takesEvents && w->gameObject().GetComponent<DefaultButton>())
            candidates_.push_back({w, i});
    }
    const Widget* best = nullptr;
    size_t bestOrder = 0;
    for (const auto& [w, order] : candidates_) {
        const Vector2 c = w->worldCenter();
        // HitVirtual reuses the widget list, which is why the candidates were copied out.
        if (std::fabs(c.x) > UIRoot::kVirtualWidth / 2.0f ||
            std::fabs(c.y) > UIRoot::kVirtualHeight / 2.0f || HitVirtual(c) != &w->gameObject())
            continue;
        if (!best || UIDrawOrder::Below(*best, bestOrder, *w, order)) {
            best = w;
            bestOrder = order;
        }
    }
    return best ? &best->gameObject() : nullptr;
}

UITouch* UIInputSystem::Find(int pointerId) {
    for (UITouch& t : touches_)
        if (t.pointerId == pointerId) return &t;
    return nullptr;
}

template <class F> void UIInputSystem::Send(GameObject* target, const char* what, F&& call) {
    if (!target) return;
    // By index, and re-checked each time: a handler may add components or hide the object.
    for (size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        // Checked for each component, so once a handler hides the object the remaining handlers
        // hear nothing.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<UIEventHandler*>(c))
            RunGuarded(*target, what, [&] { call(*h); });
    }
}

// [SECTION] frame input ------------------------------------------------------------------------

void UIInputSystem::BeforeUpdate() {
    const Input& in = engine_.input;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch t = in.GetTouch(i);
        switch (t.phase) {
        case TouchPhase::Began:
            Press(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            Move(t.fingerId, t.position);
            break;
        case TouchPhase::Ended:
            // A finger can move and lift within one frame. Passing the last stretch through Move
            // first lets it cross the drag threshold, so a quick flick ends as a drag and not as a
            // click.
            if (const UITouch* held = Find(t.fingerId); held && !(held->position == t.position))
                Move(t.fingerId, t.position);
            Release(t.fingerId, t.position, false);
            break;
        case TouchPhase::Canceled:
            Release(t.fingerId, t.position, true);
            break;
        case TouchPhase::Stationary:
            break;
        }
    }

    const Vector2 m = in.mousePosition();
    // Until one mouse position has been stored there is nothing to compare with, so the first
    // frame never counts as movement.
    const bool moved = mouseSeen_ && !(m == lastMouse_);
    if (in.GetMouseButtonDown(0))
        Press(UITouch::kMouse, m);
    else if (moved && Find(UITouch::kMouse))
        Move(UITouch::kMouse, m);
    // Tested after the button-down case, so a press and release within one frame still gives a
    // full click.
    if (in.GetMouseButtonUp(0)) Release(UITouch::kMouse, m, false);
    if (moved && !in.GetMouseButton(0) && in.touchCount() == 0) Hover(m);
    lastMouse_ = m;
    mouseSeen_ = true;

    if (selected_ && in.GetKeyDown(KeyCode::Return)) {
        TextInput* input = selected_;
        RunGuarded(input->gameObject(), "OnSubmit", [input] { input->Submit(); });
    }
    KeyFocusStep();
}

// A tap without a pointer: the handlers hear what a press and release on the object give, and a
// text field takes the typing as it does under a tap.
void UIInputSystem::ClickByKey(GameObject& target) {
    // Focus changes before the press is sent, the same order as in Press.
    if (TextInput* input = target.GetComponent<TextInput>()) Select(input);
    Send(&target, "OnPress", [](UIEventHandler& h) { h.OnPress(true); });
    Send(&target, "OnPress", [](UIEventHandler& h) { h.OnPress(false); });
    Send(&target, "OnClick", [](UIEventHandler& h) { h.OnClick(); });
}

void UIInputSystem::Press(int pointerId, Vector2 position) {
    // The cancelled release sends OnPress(false) but no click, and removes the old record so that
    // an id never appears twice.
    if (Find(pointerId)) Release(pointerId, position, true); // a lost release: drop that press
    GameObject* hit = Hit(position);
    focused_ = nullptr; // the pointer took over
    touches_.push_back(
        {pointerId, position, position, {}, hit, hit, nullptr, nullptr, false, false});
    lastUnder_ = hit;
    current_ = &touches_.back();
    // Pressing anything that is not a text field selects null, which takes the focus from the
    // field that had it.
    Select(hit ? hit->GetComponent<TextInput>() : nullptr);
    // Reads the target from the touch record and not from `hit`, because an OnSelect handler may
    // have had the object forgotten.
    Send(current_->pressed, "OnPress", [](UIEventHandler& h) { h.OnPress(true); });
    current_ = nullptr;
}

void UIInputSystem::SendDrag(UITouch& t, Vector2 delta) {
    bool claimed = false;
    Send(t.dragged, "OnDrag", [&](UIEventHandler& h) {
        h.OnDrag(delta);
        // Asked after OnDrag, so a handler can decide from this very movement whether to keep the
        // drag. One claim among the object's handlers is enough.
        claimed = claimed || h.ClaimsDrag();
    });
    if (claimed || !t.scroll) return;
    // A scroll view on the dragged object itself already heard the drag above.
    if (t.dragged && &t.scroll->gameObject() == t.dragged) return;
    ScrollView* scroll = t.scroll;
    if (scroll->isActiveAndEnabled())
        RunGuarded(scroll->gameObject(), "OnDrag", [&] { scroll->OnDrag(delta); });
}

void UIInputSystem::Move(int pointerId, Vector2 position) {
    UITouch* t = Find(pointerId);
    if (!t) return;
    t->delta = position - t->position;
    t->position = position;
    t->current = Hit(position);
    lastUnder_ = t->current;
    current_ = t;
    if (!t->dragStarted && t->pressed) {
        const Vector2 total = position - t->pressPosition;
        // Measures the straight distance from the press in virtual pixels: with an adjustment of
        // 2, a move of 6 window pixels counts as 12. It must exceed the threshold, not just reach
        // it.
        if (total.Length() * Adjustment() > dragThreshold) {
            t->dragStarted = true;
            // Stays set for the rest of the press, so dragging back to the starting point does not
            // click.
            t->clickCancelled = true;
            t->dragged = t->pressed;
            t->scroll = FindInParents<ScrollView>(*t->dragged);
            Send(t->dragged, "OnDragStart", [](UIEventHandler& h) { h.OnDragStart(); });
            // The first drag carries the whole way from the press: after moves of 3 and 5 pixels
            // in one direction, with the second crossing the threshold, handlers get 8, and later
            // only each new step.
            SendDrag(*t, total);
        }
    } else if (t->dragStarted && t->dragged) {
        SendDrag(*t, t->delta);
    }
    current_ = nullptr;
}

// Handlers hear the end of the drag, then the end of the press, then a click or a drop. A
// cancelled release still sends the first two, so nothing stays pressed or dragging, but it never
// clicks or drops.
void UIInputSystem::Release(int pointerId, Vector2 position, bool canceled) {
    UITouch* t = Find(pointerId);
    if (!t) return;
    t->position = position;
    t->current = canceled ? nullptr : Hit(position);
    lastUnder_ = t->current;
    current_ = t;
    if (t->dragStarted) {
        Send(t->dragged, "OnDragEnd", [](UIEventHandler& h) { h.OnDragEnd(); });
        if (ScrollView* scroll = t->scroll;
            scroll && scroll->isActiveAndEnabled() && &scroll->gameObject() != t->dragged)
            RunGuarded(scroll->gameObject(), "OnDragEnd", [scroll] { scroll->OnDragEnd(); });
    }
    Send(t->pressed, "OnPress", [](UIEventHandler& h) { h.OnPress(false); });
    if (!canceled && !t->clickCancelled && t->pressed && t->current == t->pressed)
        Send(t->pressed, "OnClick", [](UIEventHandler& h) { h.OnClick(); });
    if (!canceled && t->dragStarted && t->dragged && t->current && t->current != t->dragged) {
        GameObject& dragged = *t->dragged;
        Send(t->current, "OnDrop", [&](UIEventHandler& h) { h.OnDrop(dragged); });
    }
    current_ = nullptr;
    // Erased last, because `t` and current_ point at the record while the handlers run. Erasing
    // goes by id, not by that pointer.
    std::erase_if(touches_, [pointerId](const UITouch& x) { return x.pointerId == pointerId; });
}

void UIInputSystem::Hover(Vector2 position) {
    GameObject* h = Hit(position);
    lastUnder_ = h;
    if (h == hovered_) return;
    GameObject* before = hovered_;
    // Stored before the calls, so that a handler which disables the new object gets it cleared
    // from hovered_ by ForgetObject.
    hovered_ = h;
    Send(before, "OnHover", [](UIEventHandler& x) { x.OnHover(false); });
    Send(h, "OnHover", [](UIEventHandler& x) { x.OnHover(true); });
}

// [SECTION] text --------------------------------------------------------------------------------

void UIInputSystem::Select(TextInput* input) {
    if (input == selected_) return;
    TextInput* before = selected_;
    // Set before either call, so both handlers already see the new selection; the old field hears
    // false before the new one hears true.
    selected_ = input;
    if (before)
        Send(&before->gameObject(), "OnSelect", [](UIEventHandler& h) { h.OnSelect(false); });
    if (input) Send(&input->gameObject(), "OnSelect", [](UIEventHandler& h) { h.OnSelect(true); });
}

void UIInputSystem::TypeText(std::string_view utf8) {
    // Typing with the focus on a text field types into it, as if it had been tapped first.
    if (!selected_ && focused_)
        if (TextInput* field = focused_->GetComponent<TextInput>(); field && field->enabled())
            Select(field);
    // With no field selected, the text is dropped.
    if (TextInput* input = selected_)
        RunGuarded(input->gameObject(), "text input", [&] { input->Insert(utf8); });
}

// Unlike TypeText, this does not select a field that merely has the key focus.
void UIInputSystem::TypeBackspace() {
    if (TextInput* input = selected_)
        RunGuarded(input->gameObject(), "text input", [&] { input->Backspace(); });
}

} // namespace pawvane
