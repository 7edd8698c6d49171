// The order widgets are drawn and hit in: by the depth of their panel, then their own depth,
// then tree order (roots in the order they were enabled, each tree depth first, parents before
// children). Later is on top.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace pawvane {

class Component;
class Engine;
struct Rect;
class Transform;
class UIRoot;
class Widget;

// Keeps its working lists from one call to the next: a caller that holds one collects every
// frame without allocating once the lists have grown to the scene's size. The tree order is
// walked again only when the engine's scene changed (Engine::sceneChanges: a component added,
// torn down, enabled or disabled, an object activated, the tree rearranged); on a steady frame
// it is the list of the last walk, which saves a type check of every component of the UI.
class UIDrawOrder {
public:
    // Every enabled widget of an active object under an enabled root, in tree order.
    void CollectInTreeOrder(const Engine& engine, std::vector<Widget*>& out);
    // The visible widgets, bottom first: what a renderer draws. With `area` (virtual pixels),
    // only those whose box meets it: the widgets off the screen cost no visibility test.
    void Collect(const Engine& engine, std::vector<Widget*>& out, const Rect* area = nullptr);
    // Whether `a` draws below `b` (ties broken by the tree-order indexes given).
    static bool Below(const Widget& a, size_t orderA, const Widget& b, size_t orderB);

private:
    // `c` as a widget, or null. A dynamic_cast walks the class tree comparing type names, and
    // each collection meets every component of every object under the roots (a hit test on
    // each touch): whether a type is a widget is asked once per type, then looked up.
    Widget* AsWidget(Component& c);

    // The tree-order list, walked again when the scene changed since the last walk.
    const std::vector<Widget*>& TreeOrder(const Engine& engine);
    // Where a widget draws: the depth of its panel (looked up once per widget, not once per
    // comparison of a sort), its own depth, its tree order; later places are on top.
    struct Place {
        int panelDepth;
        int depth;
        size_t order;
        friend auto operator<=>(const Place&, const Place&) = default;
    };
    static Place PlaceOf(const Widget& w, size_t order);
    struct Item {
        Widget* w;
        Place place;
    };
    std::vector<UIRoot*> roots_;
    std::vector<const Transform*> stack_;
    std::vector<Widget*> all_;
    const Engine* walkedEngine_ = nullptr; // whose tree all_ holds, and as of which change
    uint64_t walkedChanges_ = 0;
    std::vector<Item> items_;
    std::unordered_map<const std::type_info*, bool> isWidget_;
};

} // namespace pawvane
