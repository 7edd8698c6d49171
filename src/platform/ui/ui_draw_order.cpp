/*
 * Walks the object trees under the roots to list widgets, then sorts the visible ones for drawing.
 * The tree walk gives each widget an index, and Below compares panel depth, widget depth and that
 * index in turn. Collect overwrites the working lists that the members share, so one object serves
 * one collection at a time.
 */
#include "ui_draw_order.h"

#include "panel.h"
#include "platform/engine.h"
#include "ui_root.h"
#include "widget.h"

#include <algorithm>

namespace pawvane {

void UIDrawOrder::CollectInTreeOrder(const Engine& engine, std::vector<Widget*>& out) {
    out.clear();
    UIRoot::RootsOf(engine, roots_);
    std::vector<const Transform*>& stack = stack_;
    for (const UIRoot* root : roots_) {
        stack.push_back(&root->transform());
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            const GameObject& o = t->gameObject();
            // Skipping an inactive object also skips its whole subtree, since its children are
            // never pushed.
            if (!o.activeInHierarchy()) continue;
            for (const auto& c : o.components())
                if (Widget* w = AsWidget(*c); w && w->isActiveAndEnabled()) out.push_back(w);
            const auto& children = t->children();
            // Pushed in reverse because the stack pops the last one first: children A, B, C are
            // visited as A, B, C.
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(*it);
        }
    }
}

Widget* UIDrawOrder::AsWidget(Component& c) {
    // A type's type_info is one object for the program's life, so its address names the type.
    const auto [it, added] = isWidget_.try_emplace(&typeid(c), false);
    if (added) it->second = dynamic_cast<Widget*>(&c) != nullptr;
    return it->second ? static_cast<Widget*>(&c) : nullptr;
}

// A widget without a panel counts as panel depth 0, so it sorts below a panel of depth 1 and above
// one of depth -1.
bool UIDrawOrder::Below(const Widget& a, size_t orderA, const Widget& b, size_t orderB) {
    const Panel* pa = a.drawPanel();
    const Panel* pb = b.drawPanel();
    const int da = pa ? pa->depth : 0, db = pb ? pb->depth : 0;
    if (da != db) return da < db;
    if (a.depth != b.depth) return a.depth < b.depth;
    return orderA < orderB;
}

void UIDrawOrder::Collect(const Engine& engine, std::vector<Widget*>& out) {
    CollectInTreeOrder(engine, all_);
    items_.clear();
    for (size_t i = 0; i < all_.size(); ++i)
        if (all_[i]->isVisible()) items_.push_back({all_[i], i});
    // The tree-order index breaks every tie, so std::sort gives the stable order without the
    // buffer std::stable_sort takes on each call.
    std::sort(items_.begin(), items_.end(),
              [](const Item& x, const Item& y) { return Below(*x.w, x.order, *y.w, y.order); });
    out.clear();
    for (const Item& it : items_)
        out.push_back(it.w);
}

} // namespace pawvane
