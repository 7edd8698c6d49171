// pawvane_layout_check: proves that every row of every map's layouts leaves a lane the runner
// can reach in time at the map's highest speed (track/lane_reach.h), with the numbers of the
// game itself: each map's run scene is built headless and measured. Prints the numbers used and
// every row that fails; exits 1 if one does.
//   build/release/tools/balance/pawvane_layout_check
#include "map_layouts.h"
#include "run_session.h"
#include "scenes/lane_reach_model.h"

#include <cstdio>

using namespace pawvane;

int main() {
    int failed = 0;
    for (const BalancedMap& map : kBalancedMaps) {
        RunSession session(1);
        if (!session.StartRun(map.id, 0)) {
            std::fprintf(stderr, "%s: the run did not start\n", map.name);
            return 2;
        }
        const std::optional<LaneReachModel> model = LaneReachModelOfRunScene();
        if (!model) return 2;
        const std::vector<LayoutGrid> layouts = LayoutsOfRunScene();
        const LaneReachResult result = CheckLaneReach(*model, layouts);
        const std::vector<LaneReachRow> failures = result.failures();
        std::printf("%s: %zu layouts, %zu rows at %.2f units/s (a row every %.2f s; lane change "
                    "%.2f s): %s\n",
                    map.name, layouts.size(), result.rows.size(), model->speed,
                    model->rowSpacing / model->speed, model->laneSeconds,
                    failures.empty() ? "every row has a lane in reach" : "rows out of reach:");
        for (const LaneReachRow& row : failures)
            std::printf("  level %d row %d\n", map.id + row.layout, row.row);
        failed += static_cast<int>(failures.size());
    }
    return failed == 0 ? 0 : 1;
}
