// The maps whose layouts the balancing tools look at, and the layouts of the map whose run scene
// is loaded, read as its chunks read them.
#pragma once

#include "track/lane_reach.h"

#include <array>
#include <vector>

namespace pawvane {

struct BalancedMap {
    int id;
    const char* name;
};
inline constexpr std::array<BalancedMap, 4> kBalancedMaps{
    {{1000, "Forest"}, {2000, "Block"}, {3000, "Cloud"}, {4000, "Spring"}}};

// Levels 0, 1, ... of the run scene's map up to the first without a layout, each cut to the rows
// of a chunk.
std::vector<LayoutGrid> LayoutsOfRunScene();

} // namespace pawvane
