/*
 * Walks up the transform tree to find the rect that encloses another, and multiplies alphas along
 * that chain.
 */
#include "ui_rect.h"

#include "panel.h"
#include "widget.h"

namespace pawvane {

float UIRect::finalAlpha() const {
    float a = alpha();
    // Iterative: deep trees must not recurse once per level.
    for (const UIRect* r = parentRect(); r; r = r->parentRect())
        a *= r->alpha();
    return a;
}

UIRect* UIRect::parentRect() const {
    return RectAbove(gameObject());
}

UIRect* UIRect::RectOf(const GameObject& object) {
    // The widget wins over a panel beside it; its parentRect() then yields that panel, so both
    // alphas count.
    if (auto* w = object.GetComponent<Widget>()) return w;
    return object.GetComponent<Panel>();
}

UIRect* UIRect::RectAbove(const GameObject& object) {
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        if (UIRect* r = RectOf(t->gameObject())) return r;
    return nullptr;
}

} // namespace pawvane
