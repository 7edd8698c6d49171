/*
 * Finds where to press a widget by taking the middle of its corners and letting the UI root
 * convert that point to window pixels.
 */
#include "screen_point.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace pawvane {

std::optional<Vector2> ScreenPointOf(const Engine& engine, const GameObject& object) {
    const Widget* w = object.GetComponent<Widget>();
    const UIRoot* root = engine.FindObjectOfType<UIRoot>();
    if (!w || !root) return std::nullopt;
    // Corners 0 and 2 are averaged as a diagonal pair.
    const auto c = w->worldCorners();
    return root->VirtualToScreen({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
}

} // namespace pawvane
