#include "lane_reach.h"

#include "block_types.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

namespace {

constexpr float kPi = 3.14159265358979f;

enum class Motion { Still, Weave, Charge };

// One hazard of the track and the time it is level with the runner (its box overlapping the
// runner's along z).
struct Hazard {
    int row = 0; // global row index
    float laneX = 0;
    float z0 = 0; // ahead of the runner at time 0
    Motion motion = Motion::Still;
    float halfWidth = 0;
    float playTime = 0; // when its approach animation starts
    float charge = 0;   // extra closing speed once playing
    float tIn = 0, tOut = 0;
};

bool IsHazard(BlockTypes t) {
    return IsDamaging(t) || t == BlockTypes::TRAP || t == BlockTypes::HOLE ||
           t == BlockTypes::ZIGZAG || t == BlockTypes::FORWARD || t == BlockTypes::FORWARD2;
}

class Track {
public:
    Track(const LaneReachModel& m, const std::vector<LayoutGrid>& layouts) : m_(m) {
        int row = 0;
        for (size_t n = 0; n < layouts.size(); ++n) {
            for (size_t r = 0; r < layouts[n].size(); ++r, ++row) {
                const float z = static_cast<float>(n) * m.chunkLength + m.firstRowZ +
                                static_cast<float>(r) * m.rowSpacing;
                rows_.push_back({static_cast<int>(n), static_cast<int>(r), {}, true});
                rowZ_.push_back(z);
                for (int field = 0; field < 3; ++field)
                    Add(row, 2 - field, z, static_cast<BlockTypes>(layouts[n][r].lanes[field]));
            }
        }
        std::sort(hazards_.begin(), hazards_.end(),
                  [](const Hazard& a, const Hazard& b) { return a.tIn < b.tIn; });
    }

    const LaneReachModel& m_;
    std::vector<LaneReachRow> rows_;
    std::vector<float> rowZ_;
    std::vector<Hazard> hazards_;

    float HazardX(const Hazard& h, float t) const {
        if (h.motion != Motion::Weave || t < h.playTime) return h.laneX;
        return h.laneX +
               m_.weaveAmplitude * std::sin(2 * kPi * m_.weaveFrequency * (t - h.playTime));
    }

private:
    void Add(int row, int lane, float z, BlockTypes type) {
        if (!IsHazard(type)) return;
        Hazard h;
        h.row = row;
        h.laneX = static_cast<float>(lane - 1) * m_.laneSpacing;
        h.z0 = z;
        h.halfWidth = m_.slotHalfWidth;
        float halfDepth = m_.slotHalfDepth;
        float approach = 0;
        if (type == BlockTypes::ZIGZAG) {
            h.motion = Motion::Weave;
            approach = m_.weaveApproach;
        } else if (type == BlockTypes::FORWARD || type == BlockTypes::FORWARD2) {
            h.motion = Motion::Charge;
            approach = m_.chargeApproach;
            h.charge = type == BlockTypes::FORWARD ? m_.chargeSpeed : m_.charge2Speed;
        }
        if (h.motion != Motion::Still) {
            h.halfWidth = m_.partHalfWidth;
            halfDepth = m_.partHalfDepth;
            h.playTime = std::max(0.0f, (z - approach) / m_.speed);
        }
        const float reach = halfDepth + m_.runnerHalfDepth;
        h.tIn = TimeAt(h, reach);
        h.tOut = TimeAt(h, -reach);
        hazards_.push_back(h);
    }

    // When the hazard is `z` ahead of the runner: the track brings it at the speed, a charging
    // part faster once its approach has started.
    float TimeAt(const Hazard& h, float z) const {
        const float atPlay = h.z0 - m_.speed * h.playTime;
        if (h.charge <= 0 || z >= atPlay) return (h.z0 - z) / m_.speed;
        return h.playTime + (atPlay - z) / (m_.speed + h.charge);
    }
};

// The runner's ways of being: moving from lane `from` to lane `to`, `k` steps after the swipe
// (k = kMax: long settled).
class Runner {
public:
    explicit Runner(const LaneReachModel& m)
        : m_(m),
          tweenSteps_(std::max(1, static_cast<int>(std::ceil(m.laneSeconds / m.stepSeconds)))),
          swipeSteps_(static_cast<int>(std::ceil(m.swipeSeconds / m.stepSeconds))),
          kMax_(std::max(tweenSteps_, swipeSteps_)), alive_(Count(), false), next_(Count(), false) {
        for (int k = 0; k <= kMax_; ++k) {
            const float f = std::min(1.0f, static_cast<float>(k) / static_cast<float>(tweenSteps_));
            moved_.push_back(m.laneShape ? m.laneShape(f) : f);
        }
    }

    size_t Count() const { return 9 * static_cast<size_t>(kMax_ + 1); }
    size_t Index(int from, int to, int k) const {
        return (static_cast<size_t>(from) * 3 + static_cast<size_t>(to)) *
                   static_cast<size_t>(kMax_ + 1) +
               static_cast<size_t>(k);
    }
    float X(size_t i) const {
        const int k = static_cast<int>(i % static_cast<size_t>(kMax_ + 1));
        const int pair = static_cast<int>(i / static_cast<size_t>(kMax_ + 1));
        const float from = static_cast<float>(pair / 3 - 1) * m_.laneSpacing;
        const float to = static_cast<float>(pair % 3 - 1) * m_.laneSpacing;
        return from + (to - from) * moved_[static_cast<size_t>(k)];
    }
    int Lane(size_t i) const {
        return std::clamp(static_cast<int>(std::lround(X(i) / m_.laneSpacing)) + 1, 0, 2);
    }

    void SettleIn(int lane) { alive_[Index(lane, lane, kMax_)] = true; }
    void SettleEverywhere() {
        for (int lane = 0; lane < 3; ++lane)
            SettleIn(lane);
    }

    // One step: every way goes on, and each that may swipe also swipes left and right.
    void Advance() {
        std::fill(next_.begin(), next_.end(), false);
        for (size_t i = 0; i < alive_.size(); ++i) {
            if (!alive_[i]) continue;
            const int k = static_cast<int>(i % static_cast<size_t>(kMax_ + 1));
            const int pair = static_cast<int>(i / static_cast<size_t>(kMax_ + 1));
            const int from = pair / 3, to = pair % 3;
            next_[Index(from, to, std::min(k + 1, kMax_))] = true;
            if (k < swipeSteps_) continue;
            // A swipe starts from the lane the last one aimed at; toward the edge it moves
            // nothing. Turning back before halfway would start from the lane aimed at, a jump
            // across most of a lane that no player dodges by: the check does not count on it.
            const bool moving = from != to && moved_[static_cast<size_t>(k)] < 0.5f;
            if (to > 0 && !(moving && from < to)) next_[Index(to, to - 1, 0)] = true;
            if (to < 2 && !(moving && from > to)) next_[Index(to, to + 1, 0)] = true;
        }
        alive_.swap(next_);
    }

    std::vector<bool>& alive() { return alive_; }

private:
    const LaneReachModel& m_;
    int tweenSteps_, swipeSteps_, kMax_;
    std::vector<float> moved_;
    std::vector<bool> alive_, next_;
};

} // namespace

std::vector<LaneReachRow> LaneReachResult::failures() const {
    std::vector<LaneReachRow> out;
    for (const LaneReachRow& r : rows)
        if (!r.reachable) out.push_back(r);
    return out;
}

LayoutGrid ParseLayoutGrid(std::string_view text, size_t maxRows) {
    LayoutGrid grid;
    ForEachLayoutRow(text, maxRows, [&grid](size_t, const LayoutRow& row) { grid.push_back(row); });
    return grid;
}

LaneReachResult CheckLaneReach(const LaneReachModel& model,
                               const std::vector<LayoutGrid>& layouts) {
    Track track(model, layouts);
    Runner runner(model);
    runner.SettleIn(1); // a run starts in the centre lane
    const std::vector<Hazard>& hazards = track.hazards_;
    const float reachX = model.runnerHalfWidth;
    std::vector<const Hazard*> level; // hazards level with the runner at this step
    size_t nextHazard = 0;
    size_t nextRow = 0;
    const float end = (track.rowZ_.empty() ? 0 : track.rowZ_.back()) / model.speed + 1;
    for (int step = 1;; ++step) {
        const float t = static_cast<float>(step) * model.stepSeconds;
        if (t > end) break;
        runner.Advance();
        level.erase(std::remove_if(level.begin(), level.end(),
                                   [t](const Hazard* h) { return h->tOut < t; }),
                    level.end());
        while (nextHazard < hazards.size() && hazards[nextHazard].tIn <= t) {
            if (hazards[nextHazard].tOut >= t) level.push_back(&hazards[nextHazard]);
            ++nextHazard;
        }
        auto touches = [&](size_t i) {
            const float x = runner.X(i);
            for (const Hazard* h : level)
                if (std::fabs(track.HazardX(*h, t) - x) < h->halfWidth + reachX) return true;
            return false;
        };
        std::vector<bool>& alive = runner.alive();
        bool any = false;
        for (size_t i = 0; i < alive.size(); ++i) {
            if (alive[i] && touches(i)) alive[i] = false;
            any = any || alive[i];
        }
        if (!any) {
            // No way through: the rows whose hazards are level now are where the runner is hit.
            for (const Hazard* h : level)
                track.rows_[static_cast<size_t>(h->row)].reachable = false;
            runner.SettleEverywhere();
            for (size_t i = 0; i < alive.size(); ++i)
                if (alive[i] && touches(i)) alive[i] = false;
        }
        // Rows passing the runner now: the lanes it can be in.
        while (nextRow < track.rowZ_.size() && track.rowZ_[nextRow] <= model.speed * t) {
            LaneReachRow& row = track.rows_[nextRow];
            for (size_t i = 0; i < alive.size(); ++i)
                if (alive[i]) row.lanes[static_cast<size_t>(runner.Lane(i))] = true;
            ++nextRow;
        }
    }
    return {std::move(track.rows_)};
}

} // namespace pawvane
