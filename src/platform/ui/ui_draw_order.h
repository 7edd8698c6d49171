// The order widgets are drawn and hit in: by the depth of their panel, then their own depth,
// then tree order (roots in the order they were enabled, each tree depth first, parents before
// children). Later is on top.
#pragma once

#include <cstddef>
#include <vector>

namespace pawvane {

class Engine;
class Transform;
class UIRoot;
class Widget;

// Keeps its working lists from one call to the next: a caller that holds one collects every
// frame without allocating once the lists have grown to the scene's size.
class UIDrawOrder {
public:
    // Every enabled widget of an active object under an enabled root, in tree order.
    void CollectInTreeOrder(const Engine& engine, std::vector<Widget*>& out);
    // The visible widgets, bottom first: what a renderer draws.
    void Collect(const Engine& engine, std::vector<Widget*>& out);
    // Whether `a` draws below `b` (ties broken by the tree-order indexes given).
    static bool Below(const Widget& a, size_t orderA, const Widget& b, size_t orderB);

private:
    struct Item {
        Widget* w;
        size_t order;
    };
    std::vector<UIRoot*> roots_;
    std::vector<const Transform*> stack_;
    std::vector<Widget*> all_;
    std::vector<Item> items_;
};

} // namespace pawvane
