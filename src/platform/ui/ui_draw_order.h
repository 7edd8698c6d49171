// The order widgets are drawn and hit in: by the depth of their panel, then their own depth,
// then tree order (roots in the order they were enabled, each tree depth first, parents before
// children). Later is on top.
#pragma once

#include <cstddef>
#include <vector>

namespace pawvane {

class Engine;
class Widget;

struct UIDrawOrder {
    // Every enabled widget of an active object under an enabled root, in tree order.
    static void CollectInTreeOrder(const Engine& engine, std::vector<Widget*>& out);
    // The visible widgets, bottom first: what a renderer draws.
    static void Collect(const Engine& engine, std::vector<Widget*>& out);
    // Whether `a` draws below `b` (ties broken by the tree-order indexes given).
    static bool Below(const Widget& a, size_t orderA, const Widget& b, size_t orderB);
};

} // namespace pawvane
