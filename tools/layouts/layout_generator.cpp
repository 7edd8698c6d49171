// Writes the obstacle layouts of the four maps: 45 layouts each (ids map + 0 ... map + 44), one
// chunk of 9 rows each, the map's portal in the last one.
//
// What the layouts promise (tests/track/shipped_layouts_test.cpp holds them to it):
//   - every row leaves a lane without a hazard, and the hazard-free lane of a row is never more
//     than one lane away from one of the row before, so a runner can always get through;
//   - difficulty rises smoothly: more rows with obstacles, then two obstacles in a row, then the
//     map's harder blocks (traps, holes, moving hazards) — holes only alone in their row;
//   - coins in lines along the free lane, cookies now and then, a health pickup every second
//     layout on Forest and Block (a runner whose combo keeps the speed up outruns the drain) and
//     every third on Cloud and Spring, and two in a layout in the hardest stretches;
//   - the first rows of a map are empty (the runner starts on them) and the last layout holds
//     the portal in the centre lane;
//   - the layouts are played in the order the balance report measured (kPlayOrder below): the
//     gentlest first, each still reachable from the one before, health never far;
//   - no coin or cookie lies straight in front of an obstacle in its lane, and the obstacles that
//     caught the balance report's runners most often are taken out (kEased).
//
// The output is a pure function of this file: a small fixed-seed generator, no library
// distribution whose numbers could change.
#include "track/block_types.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using pawvane::BlockTypes;
using B = BlockTypes;

constexpr int kLayouts = 45;
constexpr int kRows = 9;

// SplitMix64: small and exactly the same everywhere.
struct Rng {
    uint64_t s;
    uint64_t Next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
    bool Chance(double p) { return static_cast<double>(Next() % 1000000) < p * 1000000.0; }
};

// Level n of each map is the layout generated n-th in this order (the first, where the runner
// starts, and the portal's stay in place). It sorts the layouts by the hits per 100 rows that
// the balance report (tools/balance; its output is assets/Levels/balance.txt) measured with the
// layouts in generation order, taking each time the gentlest left that the runner can reach
// from the layout before and that keeps a health pickup within three layouts.
using PlayOrder = std::array<int, kLayouts>;
constexpr PlayOrder kForestOrder{0,  12, 4,  5,  6,  7,  10, 11, 13, 15, 3,  19, 21, 29, 32,
                                 18, 27, 9,  22, 30, 37, 16, 24, 17, 38, 28, 31, 35, 34, 25,
                                 42, 2,  33, 40, 1,  41, 43, 8,  14, 23, 26, 39, 36, 20, 44};
constexpr PlayOrder kBlockOrder{0,  5,  1,  3,  2,  8,  17, 21, 4,  15, 6,  7,  14, 16, 12,
                                9,  11, 28, 32, 35, 42, 34, 40, 31, 36, 27, 39, 23, 30, 37,
                                25, 24, 33, 29, 41, 38, 20, 18, 13, 22, 19, 43, 26, 10, 44};
constexpr PlayOrder kCloudOrder{0,  21, 23, 24, 1,  4,  8,  7,  10, 12, 17, 5,  6,  9,  11,
                                13, 22, 26, 28, 39, 25, 41, 36, 20, 14, 43, 2,  19, 3,  30,
                                38, 15, 37, 32, 42, 18, 31, 29, 33, 27, 40, 35, 16, 34, 44};
constexpr PlayOrder kSpringOrder{0,  8,  10, 1,  2,  3,  6,  7,  23, 18, 4,  5,  11, 13, 15,
                                 21, 14, 25, 27, 28, 41, 9,  24, 36, 35, 19, 34, 30, 38, 43,
                                 32, 39, 31, 20, 26, 22, 16, 17, 12, 37, 40, 29, 33, 42, 44};

struct Map {
    int id;
    const char* name;
    const PlayOrder* order;
    double extra;          // added difficulty of the later maps
    int healthEvery;       // a health pickup every so many layouts
    bool lightFirstHalf;   // in the first half of the play order a row keeps one obstacle
    std::vector<B> plain;  // obstacles from the start
    std::vector<B> harder; // obstacles from a third of the way
    std::vector<B> moving; // moving hazards from halfway
};

const std::array<Map, 4> kMaps = {{
    {1000,
     "Forest",
     &kForestOrder,
     0.0,
     2,
     false,
     {B::TREE, B::NONEMOVE},
     {B::MOVE, B::TRAP, B::DROP},
     {B::FORWARD}},
    {2000,
     "Block",
     &kBlockOrder,
     0.1,
     2,
     false,
     {B::NONEMOVE, B::ANIMNONE},
     {B::DROP2, B::TRAP, B::MOVE},
     {B::ZIGZAG}},
    {3000,
     "Cloud",
     &kCloudOrder,
     0.25,
     3,
     true,
     {B::NONEMOVE, B::DROP},
     {B::DROP2, B::TRAP, B::ANIMNONE},
     {B::FORWARD, B::FORWARD2, B::ZIGZAG}},
    {4000,
     "Spring",
     &kSpringOrder,
     0.15,
     3,
     false,
     {B::TREE, B::ANIMNONE},
     {B::MOVE, B::TRAP, B::DROP2},
     {B::FORWARD2, B::ZIGZAG}},
}};

using Row = std::array<B, 3>; // lane 0 left, 1 centre, 2 right

B Pick(Rng& rng, const std::vector<B>& from) {
    return from[static_cast<size_t>(rng.Below(static_cast<int>(from.size())))];
}

class Writer {
public:
    Writer(const Map& map, uint64_t seed) : map_(map), rng_{seed} {}

    std::vector<Row> Layout(int level) {
        std::vector<Row> rows(kRows, Row{B::BOTTOM, B::BOTTOM, B::BOTTOM});
        if (level == kLayouts - 1) return PortalLayout(rows);
        const double d = std::min(1.0, static_cast<double>(level) / (kLayouts - 2) + map_.extra);
        const bool healthLayout = level % map_.healthEvery == map_.healthEvery - 1;
        for (int r = 0; r < kRows; ++r) {
            Row& row = rows[static_cast<size_t>(r)];
            if (level == 0 && r < 3) continue; // the runner starts here
            MoveSafeLane(d);
            PlaceHazards(row, d, level);
            PlacePickups(row, r, healthLayout, d);
        }
        return rows;
    }

private:
    void MoveSafeLane(double d) {
        if (!rng_.Chance(0.25 + 0.25 * d)) return;
        if (safe_ == 1)
            safe_ = rng_.Chance(0.5) ? 0 : 2;
        else
            safe_ = 1;
    }

    void PlaceHazards(Row& row, double d, int level) {
        const double busy = 0.3 + 0.5 * d; // rows with an obstacle
        if (!rng_.Chance(busy)) return;
        int count = 1 + (d > 0.35 && rng_.Chance(0.2 + 0.6 * (d - 0.35)) ? 1 : 0);
        // A moving hazard or a hole is the only hazard of its row.
        if (d > 0.5 && !map_.moving.empty() && rng_.Chance(0.12)) {
            const B hazard = Pick(rng_, map_.moving);
            const int lane = hazard == B::ZIGZAG ? 1 : OtherLane();
            if (hazard == B::ZIGZAG && safe_ == 1) return; // weaves from the centre: no room
            row[static_cast<size_t>(lane)] = hazard;
            return;
        }
        if (d > 0.55 && level % 4 == 1 && rng_.Chance(0.25)) {
            row[static_cast<size_t>(OtherLane())] = B::HOLE;
            return;
        }
        for (int i = 0; i < count; ++i) {
            const int lane = OtherLane();
            if (row[static_cast<size_t>(lane)] != B::BOTTOM) continue;
            const bool harder = d > 0.33 && rng_.Chance(0.35 + 0.3 * d);
            row[static_cast<size_t>(lane)] = Pick(rng_, harder ? map_.harder : map_.plain);
        }
    }

    void PlacePickups(Row& row, int r, bool healthLayout, double d) {
        B& free = row[static_cast<size_t>(safe_)];
        if (free != B::BOTTOM) return;
        if (healthLayout && r == 4) {
            free = B::HEALTH;
        } else if (d > 0.8 && healthLayout && r == 7) {
            free = B::HEALTH;
        } else if (rng_.Chance(0.05 + 0.04 * d)) {
            free = B::COOKIE;
        } else if (rng_.Chance(0.55)) {
            free = B::COIN;
        }
        // Now and then a coin tempts off the safe line, where there is room.
        for (int lane = 0; lane < 3; ++lane)
            if (lane != safe_ && row[static_cast<size_t>(lane)] == B::BOTTOM && rng_.Chance(0.08))
                row[static_cast<size_t>(lane)] = B::COIN;
    }

    int OtherLane() {
        int lane = rng_.Below(2);
        if (lane >= safe_) ++lane;
        return lane;
    }

    // Coins lead to the centre and the portal, which spans every lane.
    std::vector<Row> PortalLayout(std::vector<Row>& rows) {
        for (int r = 0; r < 4; ++r)
            rows[static_cast<size_t>(r)][1] = B::COIN;
        rows[4][1] = B::PORTAL;
        safe_ = 1;
        return rows;
    }

    const Map& map_;
    Rng rng_;
    int safe_ = 1;
};

// The Cloud starts dense (its added difficulty): early in its play order a row with two
// obstacles keeps the first, so the map's first half stays lighter than its second.
void KeepOneObstaclePerRow(std::vector<Row>& rows) {
    for (Row& row : rows) {
        bool kept = false;
        for (B& b : row) {
            if (!IsDamaging(b) && b != B::TRAP) continue;
            if (kept) b = B::BOTTOM;
            kept = true;
        }
    }
}

// A coin or cookie straight in front of an obstacle in its lane lures the runner into it: taken
// away, over the whole map in play order (the last row of a layout leads into the next).
void RemoveLures(std::vector<std::vector<Row>*>& map) {
    Row* before = nullptr;
    for (std::vector<Row>* layout : map)
        for (Row& row : *layout) {
            for (size_t lane = 0; before && lane < 3; ++lane) {
                B& pickup = (*before)[lane];
                const B next = row[lane];
                const bool hazard = next != B::BOTTOM && !IsPickup(next) && next != B::PORTAL;
                if ((pickup == B::COIN || pickup == B::COOKIE) && hazard) pickup = B::BOTTOM;
            }
            before = &row;
        }
}

// Obstacles taken out where the balance report found runners caught out again and again (five
// hits or more in its 40 runs, in four rounds: the layouts measured, eased, measured again),
// save a few in Block's second half and with two of its early ones, which keep that half clearly
// harder than the first: level id, row, lane (0 left, 1 centre, 2 right).
struct Eased {
    int level, row, lane;
};
constexpr Eased kEased[] = {
    {1017, 0, 1}, {1017, 8, 1}, {1020, 0, 1}, {1020, 1, 1}, {1020, 2, 2}, {1023, 4, 1},
    {1026, 1, 0}, {1027, 7, 2}, {1027, 8, 1}, {1029, 7, 1}, {1030, 2, 1}, {1031, 7, 1},
    {1035, 4, 1}, {1036, 7, 1}, {1037, 6, 1}, {1038, 4, 1}, {1039, 4, 2}, {1041, 3, 1},
    {1043, 2, 1}, {2016, 2, 0}, {2020, 0, 1}, {2021, 4, 0}, {2027, 7, 1}, {2028, 4, 0},
    {2029, 0, 1}, {2029, 3, 1}, {2031, 6, 1}, {2032, 6, 1}, {2032, 8, 1}, {2032, 8, 2},
    {2033, 3, 2}, {2035, 4, 0}, {2035, 7, 1}, {2036, 2, 1}, {2036, 3, 2}, {2036, 8, 1},
    {2038, 6, 1}, {2039, 4, 1}, {2039, 6, 1}, {2040, 4, 1}, {2040, 6, 1}, {2041, 3, 1},
    {2041, 8, 1}, {2043, 2, 1}, {3005, 6, 1}, {3008, 1, 1}, {3011, 6, 1}, {3013, 0, 1},
    {3013, 1, 2}, {3016, 1, 1}, {3027, 3, 0}, {3027, 6, 1}, {3028, 3, 1}, {3029, 0, 0},
    {3031, 0, 1}, {3032, 2, 1}, {3032, 5, 0}, {3034, 4, 1}, {3035, 4, 1}, {3037, 2, 2},
    {3037, 7, 1}, {3041, 7, 2}, {3043, 2, 1}, {3043, 3, 1}, {4011, 3, 1}, {4011, 4, 2},
    {4016, 8, 1}, {4026, 5, 1}, {4026, 6, 0}, {4032, 6, 1}, {4034, 8, 1}, {4036, 6, 1},
    {4039, 4, 2}, {4039, 7, 1}, {4040, 3, 2}, {4040, 4, 2}, {4040, 8, 1}, {4041, 4, 0},
    {4041, 5, 1}, {4041, 6, 2},
};

void Ease(int level, std::vector<Row>& rows) {
    for (const Eased& e : kEased)
        if (e.level == level && e.row < static_cast<int>(rows.size()))
            rows[static_cast<size_t>(e.row)][static_cast<size_t>(e.lane)] = B::BOTTOM;
}

bool WriteLayout(const std::filesystem::path& file, const std::vector<Row>& rows) {
    std::ofstream out(file, std::ios::binary);
    for (const Row& row : rows) // file order: right, centre, left
        out << static_cast<int>(row[2]) << ' ' << static_cast<int>(row[1]) << ' '
            << static_cast<int>(row[0]) << '\n';
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets/Levels folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const Map& map : kMaps) {
        Writer writer(map, 0x5EED0000u + static_cast<uint64_t>(map.id));
        std::vector<std::vector<Row>> made;
        for (int n = 0; n < kLayouts; ++n)
            made.push_back(writer.Layout(n));
        std::vector<std::vector<Row>*> played;
        for (int level = 0; level < kLayouts; ++level) {
            std::vector<Row>& layout =
                made[static_cast<size_t>((*map.order)[static_cast<size_t>(level)])];
            if (map.lightFirstHalf && level < kLayouts / 2) KeepOneObstaclePerRow(layout);
            played.push_back(&layout);
        }
        RemoveLures(played);
        for (int level = 0; level < kLayouts; ++level)
            Ease(map.id + level, *played[static_cast<size_t>(level)]);
        for (int level = 0; level < kLayouts; ++level) {
            const auto file = dir / (std::to_string(map.id + level) + ".txt");
            if (!WriteLayout(file, *played[static_cast<size_t>(level)])) {
                std::fprintf(stderr, "cannot write %s\n", file.c_str());
                return 1;
            }
        }
        std::printf("%s: %d layouts\n", map.name, kLayouts);
    }
    return 0;
}
