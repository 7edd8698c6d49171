/*
 * Gives each counted child the next cell in child order, keeps its z, then runs onReposition.
 */
#include "grid.h"

#include "platform/guarded_call.h"

namespace pawvane {

void Grid::Reposition() {
    // Cleared first, so a callback that sets it again gets another layout at a later LateUpdate.
    repositionNow = false;
    int index = 0;
    for (Transform* child : transform().children()) {
        if (hideInactive && !child->gameObject().activeSelf()) continue;
        // With maxPerLine 3, index 5 gives along 2, across 1: at cell size 200 that is (400, -200)
        // Horizontal and (200, -400) Vertical.
        int along = index, across = 0;
        if (maxPerLine > 0) {
            along = index % maxPerLine;
            across = index / maxPerLine;
        }
        const float z = child->localPosition.z;
        if (arrangement == GridArrangement::Horizontal)
            child->localPosition = {static_cast<float>(along) * cellWidth,
                                    -static_cast<float>(across) * cellHeight, z};
        else
            child->localPosition = {static_cast<float>(across) * cellWidth,
                                    -static_cast<float>(along) * cellHeight, z};
        ++index;
    }
    RunAllGuarded(gameObject(), "grid reposition", onReposition);
}

void Grid::LateUpdate() {
    if (repositionNow) Reposition();
}

} // namespace pawvane
