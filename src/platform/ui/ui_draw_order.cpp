#include "ui_draw_order.h"

#include "panel.h"
#include "platform/engine.h"
#include "ui_root.h"
#include "widget.h"

#include <algorithm>

namespace pawvane {

const std::vector<Widget*>& UIDrawOrder::TreeOrder(const Engine& engine) {
    if (&engine == walkedEngine_ && engine.sceneChanges() == walkedChanges_) return all_;
    walkedEngine_ = &engine;
    walkedChanges_ = engine.sceneChanges();
    all_.clear();
    UIRoot::RootsOf(engine, roots_);
    std::vector<const Transform*>& stack = stack_;
    for (const UIRoot* root : roots_) {
        stack.push_back(&root->transform());
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            const GameObject& o = t->gameObject();
            if (!o.activeInHierarchy()) continue;
            for (const auto& c : o.components())
                if (Widget* w = AsWidget(*c); w && w->isActiveAndEnabled()) all_.push_back(w);
            const auto& children = t->children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back(*it);
        }
    }
    return all_;
}

void UIDrawOrder::CollectInTreeOrder(const Engine& engine, std::vector<Widget*>& out) {
    const std::vector<Widget*>& all = TreeOrder(engine);
    out.assign(all.begin(), all.end());
}

UIDrawOrder::Place UIDrawOrder::PlaceOf(const Widget& w, size_t order) {
    const Panel* p = w.drawPanel();
    return {p ? p->depth : 0, w.depth, order};
}

Widget* UIDrawOrder::AsWidget(Component& c) {
    // A type's type_info is one object for the program's life, so its address names the type.
    const auto [it, added] = isWidget_.try_emplace(&typeid(c), false);
    if (added) it->second = dynamic_cast<Widget*>(&c) != nullptr;
    return it->second ? static_cast<Widget*>(&c) : nullptr;
}

bool UIDrawOrder::Below(const Widget& a, size_t orderA, const Widget& b, size_t orderB) {
    return PlaceOf(a, orderA) < PlaceOf(b, orderB);
}

void UIDrawOrder::Collect(const Engine& engine, std::vector<Widget*>& out, const Rect* area) {
    const std::vector<Widget*>& all = TreeOrder(engine);
    items_.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        Widget* w = all[i];
        // The box first: it reads the transforms' caches, where the visibility test walks the
        // tree above for alphas and clips.
        if (area && !area->Overlaps(w->worldRect())) continue;
        if (w->isVisible()) items_.push_back({w, PlaceOf(*w, i)});
    }
    // The tree-order index breaks every tie, so std::sort gives the stable order without the
    // buffer std::stable_sort takes on each call.
    std::sort(items_.begin(), items_.end(),
              [](const Item& x, const Item& y) { return x.place < y.place; });
    out.clear();
    for (const Item& it : items_)
        out.push_back(it.w);
}

} // namespace pawvane
