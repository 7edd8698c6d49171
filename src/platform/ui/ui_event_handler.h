// What a component implements to hear pointer events on its object. The UI input system calls
// these on every enabled component of the object that derives from UIEventHandler, in component
// order; the object needs a widget with takesEvents set to be found under the pointer.
//
// Deltas are window pixels (multiply by UIRoot::pixelSizeAdjustment for virtual pixels).
#pragma once

#include "platform/math.h"

namespace pawvane {

class GameObject;

class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;

    // The pointer went onto (true) or off (false) the object, without a press (mouse only).
    virtual void OnHover(bool /*isOver*/) {}
    // Pressed on the object (true); released after pressing it, wherever the pointer is (false).
    virtual void OnPress(bool /*isPressed*/) {}
    // Released on the object it was pressed on, without a drag and not cancelled.
    virtual void OnClick() {}
    // The press moved beyond the drag threshold: OnDragStart once, then OnDrag for each move
    // (the first carries all movement since the press), OnDragEnd at release.
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 /*delta*/) {}
    virtual void OnDragEnd() {}
    // Something dragged from another object was released on this one.
    virtual void OnDrop(GameObject& /*dragged*/) {}
    // Keyboard focus came (true) or went (false); text inputs take it when pressed.
    virtual void OnSelect(bool /*selected*/) {}
    // True to keep the drag to itself: a scroll view above the object then does not scroll.
    virtual bool ClaimsDrag() const { return false; }
};

} // namespace pawvane
