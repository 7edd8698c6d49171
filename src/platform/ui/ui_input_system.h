// Delivers the engine's pointer input to the UI: press, release, click, drag (with its delta),
// drop and hover go to the topmost widget that takes events under the pointer (UIDrawOrder:
// panel depth, widget depth, tree order).
//
// Runs at the input point of the frame (BeforeUpdate), from what Engine::input shows for that
// frame: touches by finger, and the mouse as one more pointer. A press that moves further than
// dragThreshold virtual pixels becomes a drag, which cancels its click; game code can also
// cancel the click of the touch being handled (currentTouch()->CancelClick()). A drag goes to
// the pressed object and also scrolls the nearest scroll view on it or above it, unless a
// handler of the pressed object claims the drag.
//
// Text typed in the window reaches the selected text input through TypeText; the Return key
// submits it and Escape ends the typing. With no text input selected, Return and Space click the
// default button of the screen in front (DefaultButton).
//
// The keyboard focus (ui_key_focus.cpp): the arrows move it between the buttons, toggles and
// text fields a tap could reach now (enabled, visible, their centre on the screen and not covered
// there, so the front popup's when one is open), by their place on the screen; Return and Space
// then click the focused one instead of the default button (on a text field: start typing into it,
// as typing with the focus there does too). The first arrow lands on the default button in front;
// without one it moves that way from where the focus was (the nearest control when none lies that
// way). A press of the pointer drops the focus, and so does its object leaving the screen or being
// covered. KeyFocusSkip keeps a subtree out of reach.
//
// The engine's owner makes one per engine (it adds itself; it must not outlive the engine).
#pragma once

#include "platform/engine_system.h"
#include "platform/math.h"
#include "platform/ui/ui_draw_order.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pawvane {

class Engine;
class GameObject;
class ScrollView;
class TextInput;
class UIEventHandler;
class UIRoot;
class Widget;

// One pointer from press to release.
struct UITouch {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;
    Vector2 position;      // window pixels, as the input gives them
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // movement of the last event
    GameObject* pressed = nullptr;
    GameObject* current = nullptr; // under the pointer now
    GameObject* dragged = nullptr; // the pressed object, once the drag started
    ScrollView* scroll = nullptr;  // the scroll view the drag moves, if any
    bool dragStarted = false;
    bool clickCancelled = false;

    // The release will not count as a click (a drag of a key icon must never be a tap).
    void CancelClick() { clickCancelled = true; }
};

class UIInputSystem final : public EngineSystem {
public:
    explicit UIInputSystem(Engine& engine);
    ~UIInputSystem() override;
    UIInputSystem(const UIInputSystem&) = delete;
    UIInputSystem& operator=(const UIInputSystem&) = delete;

    // The system of an engine, or nullptr when it has none.
    static UIInputSystem* Of(const Engine& engine);
    // Called when an object stops taking part in the UI (deactivated, destroyed): touches and
    // the hover forget it, so no event reaches it later.
    static void Forget(const GameObject& object);

    // Virtual pixels a press may move and still be a click.
    float dragThreshold = 10;

    void BeforeUpdate() override;

    // ---- what game code reads ----------------------------------------------------------------
    // The touch whose event is being delivered; nullptr outside event delivery.
    UITouch* currentTouch() const { return current_; }
    // The object under the pointer: the current touch's while an event is delivered, else the
    // last one seen under any pointer.
    GameObject* hoveredObject() const;
    // The text input with keyboard focus, or nullptr.
    TextInput* selectedInput() const { return selected_; }
    // Touches held down now.
    const std::vector<UITouch>& touches() const { return touches_; }
    // The topmost object that takes events under a point in window pixels, or nullptr.
    GameObject* Hit(Vector2 screen) const;
    // The same for a point in virtual pixels.
    GameObject* HitVirtual(Vector2 point) const;
    // The object Return and Space would click now: the topmost DefaultButton in front, or
    // nullptr.
    GameObject* DefaultInFront() const;
    // The object the keyboard focus is on, or nullptr: what a renderer draws the focus frame
    // around.
    GameObject* focused() const { return focused_; }
    // Moves the focus one step in `direction` (a unit arrow: x right, y up); see above.
    void MoveFocus(Vector2 direction);
    bool IsOverUI(Vector2 screen) const { return Hit(screen) != nullptr; }

    // ---- what the window feeds ---------------------------------------------------------------
    void TypeText(std::string_view utf8);
    void TypeBackspace();
    void Select(TextInput* input);

private:
    void Press(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Release(int pointerId, Vector2 position, bool canceled);
    void Hover(Vector2 position);
    void ClickByKey(GameObject& target);
    UITouch* Find(int pointerId);
    float Adjustment() const;
    void ForgetObject(const GameObject& object);
    // Keyboard focus (ui_key_focus.cpp).
    void KeyFocusStep();
    bool StillFocusable() const;
    void CollectFocusable() const;
    // Among the collected controls: the next one from `from` that way (nullptr when none lies
    // that way), and the nearest.
    GameObject* FocusStep(Vector2 from, Vector2 direction) const;
    GameObject* NearestFocusable(Vector2 to) const;

    template <class F> void Send(GameObject* target, const char* what, F&& call);
    void SendDrag(UITouch& touch, Vector2 delta);

    Engine& engine_;
    std::vector<UITouch> touches_;
    UITouch* current_ = nullptr;
    GameObject* hovered_ = nullptr;   // the mouse's hover (OnHover)
    GameObject* lastUnder_ = nullptr; // last object found under any pointer
    TextInput* selected_ = nullptr;
    GameObject* focused_ = nullptr;
    Vector2 focusAt_{0, 0}; // where the focus was last (virtual pixels)
    Vector2 lastMouse_;
    bool mouseSeen_ = false;
    mutable UIDrawOrder order_;
    mutable std::vector<Widget*> scratch_;
    struct Candidate {
        const Widget* widget;
        size_t order;
    };
    mutable std::vector<Candidate> candidates_;
    mutable std::vector<const Widget*> focusable_;
    // The last time the focused control was found uncovered: which, where, and as of which
    // changes of the scene and moves of the UI (Engine::sceneChanges, uiMoves).
    struct Uncovered {
        const GameObject* control = nullptr;
        Vector2 at{0, 0};
        uint64_t sceneChanges = 0, uiMoves = 0;
        friend bool operator==(const Uncovered&, const Uncovered&) = default;
    };
    mutable Uncovered uncovered_;
};

} // namespace pawvane
