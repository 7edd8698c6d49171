// Scrolls the content of a clipping panel (the Panel on this object) by drags: the panel's
// object moves with the finger and its clip offset the other way, so the clip region stays in
// place on screen while the content slides under it.
//
// Content bounds are those of every widget below the panel's object, in the panel's space, or
// fixedContentBounds when set (a recycling list sets the size of all its rows). Drag amounts
// run 0..1 on each axis: (0, 0) shows the content's top-left corner, (1, 1) its bottom-right.
// Content smaller than the view sits at the top-left. When a drag ends, content dragged past its
// edges is put back inside the view.
#pragma once

#include "platform/component.h"
#include "ui_event_handler.h"
#include "ui_types.h"

#include <functional>
#include <optional>
#include <vector>

namespace pawvane {

class Panel;

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

class ScrollView : public Component, public UIEventHandler {
public:
    ScrollMovement movement = ScrollMovement::Vertical;
    bool restrictWithinPanel = true;
    std::optional<Rect> fixedContentBounds;
    // Run after every move of the content.
    std::vector<std::function<void()>> onMoved;

    Panel* panel() const;
    // In the panel's own space.
    Rect contentBounds() const;
    Rect viewBounds() const;

    void ResetPosition() { SetDragAmount(0, 0); }
    // Axes the view does not move along keep their place.
    void SetDragAmount(float x, float y);
    Vector2 dragAmount() const;
    // Moves the content by `delta` virtual pixels (along the allowed axes).
    void MoveRelative(Vector2 delta);
    // Brings content dragged past its edges back inside the view.
    void RestrictWithinBounds();
    bool isDragging() const { return dragging_; }

    void OnDragStart() override { dragging_ = true; }
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;

protected:
    void OnDisable() override;

private:
    bool MovesX() const { return movement != ScrollMovement::Vertical; }
    bool MovesY() const { return movement != ScrollMovement::Horizontal; }
    void MoveBy(Vector2 delta);

    bool dragging_ = false;
};

} // namespace pawvane
