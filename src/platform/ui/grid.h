// Lays out its children in cells, in child order: along a row (Horizontal) or a column
// (Vertical), starting a new line after maxPerLine cells (0: one line). The first cell's centre
// is the grid's origin; rows go down, columns go right.
//
// Reposition() lays out at once; repositionNow asks for it at the next LateUpdate. The grid also
// lays out once when it starts.
#pragma once

#include "platform/component.h"

#include <functional>
#include <vector>

namespace pawvane {

enum class GridArrangement { Horizontal, Vertical };

class Grid : public Component {
public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    // Inactive children take no cell.
    bool hideInactive = true;
    bool repositionNow = false;
    std::vector<std::function<void()>> onReposition;

    void Reposition();

protected:
    void Start() override { Reposition(); }
    void LateUpdate() override;
};

} // namespace pawvane
