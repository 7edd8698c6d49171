/*
 * Scrolls by moving the panel's transform and its clip offset by opposite amounts. Content and
 * view are compared as rectangles in the panel's own space, where a move leaves the content's
 * coordinates alone and shifts the view. Drags go through MoveRelative and jumps through
 * SetDragAmount; both end in MoveBy, which makes the move and runs onMoved. RestrictWithinBounds
 * reads the clamped drag amount and sets it again.
 */
#include "scroll_view.h"

#include "panel.h"
#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "ui_input_system.h"
#include "ui_root.h"
#include "widget.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

Panel* ScrollView::panel() const {
    return gameObject().GetComponent<Panel>();
}

Rect ScrollView::viewBounds() const {
    const Panel* p = panel();
    return p ? p->localClipRect() : Rect{};
}

Rect ScrollView::contentBounds() const {
    if (fixedContentBounds) return *fixedContentBounds;
    std::vector<Widget*> widgets;
    for (Transform* child : transform().children())
        child->gameObject().GetComponentsInChildren(widgets);
    const Matrix34 m = transform().localToWorld();
    bool any = false;
    Rect r;
    for (const Widget* w : widgets) {
        if (!w->isActiveAndEnabled()) continue;
        for (const Vector3& c : w->worldCorners()) {
            const Vector3 l = InverseTransformPoint(m, c);
            if (!any) {
                // The first corner seeds the rectangle, so the starting value of `r` never
                // stretches the bounds.
                r = {l.x, l.y, l.x, l.y};
                any = true;
            }
            r.Encapsulate({l.x, l.y});
        }
    }
    if (!any) {
        // Nothing to show: an empty strip at the view's top-left.
        const Rect v = viewBounds();
        return {v.xMin, v.yMax, v.xMin, v.yMax};
    }
    return r;
}

void ScrollView::MoveBy(Vector2 delta) {
    Panel* p = panel();
    if (!p || (delta.x == 0 && delta.y == 0)) return;
    transform().localPosition += Vector3{delta.x, delta.y, 0};
    p->clipOffset = p->clipOffset - delta;
    engine().NoteUiMoved();
    RunAllGuarded(gameObject(), "scroll view move", onMoved);
}

void ScrollView::MoveRelative(Vector2 delta) {
    MoveBy({MovesX() ? delta.x : 0.0f, MovesY() ? delta.y : 0.0f});
}

Vector2 ScrollView::dragAmount() const {
    const Rect b = contentBounds(), v = viewBounds();
    const float spareX = b.width() - v.width(), spareY = b.height() - v.height();
    return {spareX > 0 ? mathf::Clamp01((v.xMin - b.xMin) / spareX) : 0.0f,
            spareY > 0 ? mathf::Clamp01((b.yMax - v.yMax) / spareY) : 0.0f};
}

// With content from y 0 down to -1000 and a view from 0 to -400, the spare is 600. y = 0.5 puts
// the wanted top at -300, so the content moves up 300 and the clip offset drops to -300;
// dragAmount then reads 300 / 600 = 0.5.
void ScrollView::SetDragAmount(float x, float y) {
    const Rect b = contentBounds(), v = viewBounds();
    Vector2 d{0, 0};
    if (MovesX()) {
        const float spare = std::max(0.0f, b.width() - v.width());
        const float left = b.xMin + mathf::Clamp01(x) * spare;
        d.x = -(left - v.xMin); // the view moves right when the content moves left
    }
    if (MovesY()) {
        const float spare = std::max(0.0f, b.height() - v.height());
        const float top = b.yMax - mathf::Clamp01(y) * spare;
        d.y = v.yMax - top; // the view moves down when the content moves up
    }
    MoveBy(d);
}

void ScrollView::RestrictWithinBounds() {
    const Vector2 a = dragAmount();
    SetDragAmount(a.x, a.y);
}

void ScrollView::OnDrag(Vector2 delta) {
    dragging_ = true;
    const UIRoot* root = FindInParents<UIRoot>(gameObject());
    const float k = root ? root->pixelSizeAdjustment() : 1.0f;
    MoveRelative(delta * k);
}

void ScrollView::OnDragEnd() {
    dragging_ = false;
    if (restrictWithinPanel) RestrictWithinBounds();
}

// Forget clears this view from the touches, so no OnDragEnd arrives later and the flag has to be
// reset here.
void ScrollView::OnDisable() {
    dragging_ = false;
    UIInputSystem::Forget(gameObject());
}

} // namespace pawvane
