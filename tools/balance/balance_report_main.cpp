// pawvane_balance_report: how hard each layout is, measured by playing it. The autoplay bot runs
// every map from its start, once per seed, with reflexes drawn from the seed (from quick to
// slow), on a new player's cat; the run is the real game, headless and offline. For each layout
// it prints how many runs entered it, when (mean game seconds from the start), the rows run
// through, the hits taken there (blows, traps and holes), hits per 100 rows, the share of runs
// that came out of it alive, and its hardness against the layout before it. With --rows MAP, each
// layout of that map that took a hit is listed row by row too (its blocks as its file has them,
// right, centre, left, and the hits at that row), to see what to change in one that stands out.
//   build/release/tools/balance/pawvane_balance_report [--seeds N] [--map ID] [--rows MAP]
//
// Hardness is hits per 100 rows, counted as at least kHardnessFloor: below that a layout is as
// gentle as the measurement can tell, and a step from 0 to one stray hit is not a jump. A layout
// harder than kMaxStep times the one before it is marked "STEP".
#include "app/autoplay_bot.h"
#include "map_layouts.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"
#include "run_session.h"
#include "track/map_manager.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace pawvane;

namespace {

constexpr int kCat = 0;                 // the cat a new player owns, at level 1
constexpr double kRunCapSeconds = 600;  // a map takes about 150 to 250 s
constexpr double kHardnessFloor = 1.0;  // hits per 100 rows
constexpr double kMaxStep = 1.5;        // the most one layout may be harder than the one before
constexpr double kFirstMinute = 60;     // seconds of the gentle start of the Forest
constexpr double kGentleHardness = 3.0; // hits per 100 rows the first minute may reach at most

// The seed's player: looks 0.45 to 0.9 s ahead and reacts after 0 to 12 frames.
AutoplayBot::Reflexes ReflexesOf(uint64_t seed) {
    uint64_t z = seed * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    AutoplayBot::Reflexes r;
    r.lookAheadSeconds = 0.45f + 0.45f * static_cast<float>(z % 1000) / 999.0f;
    r.reactionFrames = static_cast<int>((z >> 20) % 13);
    return r;
}

struct LayoutTally {
    int entered = 0;
    int died = 0;
    int rows = 0;
    int hits = 0;
    double enteredAt = 0;     // summed over the runs
    std::vector<int> rowHits; // hits by row of the layout (its line in the file)
    double hardness() const {
        const double per100 = rows > 0 ? 100.0 * hits / rows : 0;
        return std::max(per100, kHardnessFloor);
    }
};

// Where the runner is on the track: the level of the chunk under it, the rows of that chunk it
// has run through and the row nearest to it (-1 for neither, before the first chunk).
struct Place {
    int level = -1;
    int rows = 0;
    int nearestRow = -1;
};

Place PlaceOfRunner() {
    const ObstacleManager* om = ObstacleManager::instance;
    const GameController* gc = GameController::instance;
    const MapManager* map = MapManager::instance;
    const CharacterControllerIngame* runner = CharacterControllerIngame::instance;
    Place place;
    if (!om || !gc || !map || !runner) return place;
    const float at = runner->transform().position().z;
    for (const ObstacleCreater* c : om->creater_) {
        const float start = c->transform().position().z;
        if (at < start || at >= start + map->chunkSize) continue;
        // The farthest chunk holds the level handed out last; each chunk nearer, one less.
        int ahead = 0;
        for (const ObstacleCreater* other : om->creater_)
            ahead += other->transform().position().z > start ? 1 : 0;
        place.level = gc->CurrentLevel() - ahead;
        float nearest = 1e9f;
        for (size_t r = 0; r < c->rowCount(); ++r) {
            const float z = c->checkerCTran[r]->position().z;
            if (z < at) place.rows = static_cast<int>(r) + 1;
            if (std::fabs(z - at) < nearest) {
                nearest = std::fabs(z - at);
                place.nearestRow = static_cast<int>(r);
            }
        }
    }
    return place;
}

// Plays one run of `map` and adds what happened to `tally`; returns whether it reached the portal.
bool PlayRun(int map, uint64_t seed, std::vector<LayoutTally>& tally) {
    RunSession session(seed);
    if (!session.StartRun(map, kCat)) {
        std::fprintf(stderr, "map %d seed %llu: the run did not start\n", map,
                     static_cast<unsigned long long>(seed));
        return false;
    }
    Engine& engine = session.engine();
    AutoplayBot bot(engine);
    bot.reflexes = ReflexesOf(seed);
    bot.OnSceneStart();
    const GameController* run = GameController::instance;
    const double start = engine.time.time;
    Place last;
    int rowsHere = 0;
    bool hurt = false;
    auto at = [&tally](int level) -> LayoutTally& {
        if (static_cast<size_t>(level) >= tally.size())
            tally.resize(static_cast<size_t>(level) + 1);
        return tally[static_cast<size_t>(level)];
    };
    while (engine.time.time - start < kRunCapSeconds) {
        session.Step();
        const GameController* gc = GameController::instance;
        if (gc != run || engine.sceneSwitchPending()) {
            if (last.level >= 0) at(last.level).rows += rowsHere;
            return true; // the portal took the run on
        }
        if (!gc->isGameStart) { // the result: the run ended here
            if (last.level >= 0) {
                at(last.level).rows += rowsHere;
                at(last.level).died += 1;
            }
            return false;
        }
        const Place place = PlaceOfRunner();
        if (place.level != last.level && place.level >= 0) {
            if (last.level >= 0) at(last.level).rows += rowsHere;
            at(place.level).entered += 1;
            at(place.level).enteredAt += engine.time.time - start;
            rowsHere = 0;
            last = place;
        }
        rowsHere = std::max(rowsHere, place.rows);
        const bool hurtNow = gc->isCharHit || gc->isTrap;
        if (hurtNow && !hurt && last.level >= 0) {
            LayoutTally& t = at(last.level);
            t.hits += 1;
            // At the row nearest the runner: the blow comes as it reaches the row's slot.
            if (place.level == last.level && place.nearestRow >= 0) {
                const auto row = static_cast<size_t>(place.nearestRow);
                if (t.rowHits.size() <= row) t.rowHits.resize(row + 1);
                t.rowHits[row] += 1;
            }
        }
        hurt = hurtNow;
        bot.Step();
    }
    return false;
}

// Each layout of the map that took a hit, row by row.
void ListRows(const BalancedMap& map, const std::vector<LayoutTally>& tally) {
    const std::vector<LayoutGrid> layouts = LayoutsOfRunScene();
    for (size_t n = 0; n < tally.size() && n < layouts.size(); ++n) {
        const LayoutTally& t = tally[n];
        if (t.hits == 0) continue;
        std::printf("\n%d by row (%d runs entered it)\n  row  right centre left  hits\n",
                    map.id + static_cast<int>(n), t.entered);
        for (size_t r = 0; r < layouts[n].size(); ++r) {
            const LayoutRow& row = layouts[n][r];
            const int hits = r < t.rowHits.size() ? t.rowHits[r] : 0;
            std::printf("%5zu  %5d %6d %4d  %4d\n", r + 1, row.right(), row.center(), row.left(),
                        hits);
        }
    }
}

void Report(const BalancedMap& map, int seeds, bool rows) {
    std::vector<LayoutTally> tally;
    int portals = 0;
    for (int seed = 1; seed <= seeds; ++seed)
        portals += PlayRun(map.id, static_cast<uint64_t>(seed), tally) ? 1 : 0;
    std::printf("\n%s (%d): %d runs, %d reached the portal\n", map.name, map.id, seeds, portals);
    std::printf("level  entered  at (s)   rows  hits  hits/100 rows  survival  step\n");
    int steps = 0;
    double firstMinute = 0;
    for (size_t n = 0; n < tally.size(); ++n) {
        const LayoutTally& t = tally[n];
        if (t.entered == 0) continue;
        const double per100 = t.rows > 0 ? 100.0 * t.hits / t.rows : 0;
        const double survival = 100.0 * (t.entered - t.died) / t.entered;
        const double at = t.enteredAt / t.entered;
        std::string step;
        if (n > 0 && tally[n - 1].entered > 0) {
            const double ratio = t.hardness() / tally[n - 1].hardness();
            char text[32];
            std::snprintf(text, sizeof text, "x%.2f%s", ratio, ratio > kMaxStep ? " STEP" : "");
            step = text;
            steps += ratio > kMaxStep ? 1 : 0;
        }
        if (at < kFirstMinute) firstMinute = std::max(firstMinute, per100);
        std::printf("%5d  %7d  %6.1f  %5d  %4d  %13.1f  %7.0f%%  %s\n",
                    map.id + static_cast<int>(n), t.entered, at, t.rows, t.hits, per100, survival,
                    step.c_str());
    }
    std::printf("%s: %d steps over x%.1f", map.name, steps, kMaxStep);
    if (map.id == 1000)
        std::printf("; the first minute at most %.1f hits per 100 rows (gentle: %.1f or less)",
                    firstMinute, kGentleHardness);
    std::printf("\n");
    if (!rows) return;
    // The layouts as the map's run scene reads them.
    RunSession session(1);
    if (session.StartRun(map.id, kCat)) ListRows(map, tally);
}

} // namespace

int main(int argc, char** argv) {
    int seeds = 40;
    int only = 0;
    int rowsOf = 0;
    // Every option takes a value: a lone or unknown word (--help among them) prints the usage
    // rather than starting a report of several minutes.
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        const int value = i + 1 < argc ? std::atoi(argv[i + 1]) : 0;
        if (option == "--seeds" && value > 0) {
            seeds = value;
        } else if (option == "--map" && value > 0) {
            only = value;
        } else if (option == "--rows" && value > 0) {
            rowsOf = value;
        } else {
            std::fprintf(stderr, "usage: %s [--seeds N] [--map ID] [--rows MAP]\n", argv[0]);
            return 2;
        }
    }
    std::printf("Layout balance: the autoplay bot from each map's start, cat %d at level 1, %d "
                "seeds (each a player looking 0.45 to 0.9 s ahead, reacting after 0 to 12 "
                "frames). Hardness = hits per 100 rows, at least %.1f; a step is a layout over "
                "x%.1f as hard as the one before.\n",
                kCat, seeds, kHardnessFloor, kMaxStep);
    for (const BalancedMap& map : kBalancedMaps)
        if (only == 0 || only == map.id) Report(map, seeds, rowsOf == map.id);
    return 0;
}
