// The order widgets are drawn and hit in: by the depth of their panel, then their own depth,
// then tree order (roots in the order they were enabled, each tree depth first, parents before
// children). Later is on top.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace pawvane {

class Component;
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
    // `c` as a widget, or null. A dynamic_cast walks the class tree comparing type names, and
    // each collection meets every component of every object under the roots (a hit test on
    // each touch): whether a type is a widget is asked once per type, then looked up.
    Widget* AsWidget(Component& c);

    struct Item {
        Widget* w;
        size_t order;
    };
    std::vector<UIRoot*> roots_;
    std::vector<const Transform*> stack_;
    std::vector<Widget*> all_;
    std::vector<Item> items_;
    std::unordered_map<const std::type_info*, bool> isWidget_;
};

} // namespace pawvane
