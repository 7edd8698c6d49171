// The engine under a runner's track, built from engine parts alone so that its cost can be
// followed as the scene grows: a ring of chunks, each with 30 slot triggers (10 rows of three
// lanes) holding 15 hidden blocks apiece, moving toward the runner and recycled to the ring's far
// end with a new random layout; a magnet pulling pickups in, a lane change every 0.5 s, a dodge
// counter behind the runner. 36,000 frames (ten minutes at 60 fps) per run; the counts of what
// happened are printed with the time, so that two builds can be seen doing the same work.
// Goals: 10 us per frame or less at 6 chunks; 96 chunks within 20 times the 6-chunk figure.
#include "alloc_counter.h"
#include "platform/box_collider.h"
#include "platform/engine.h"
#include "platform/mesh_renderer.h"

#include <array>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

constexpr int kFrames = 36000;
constexpr double kFrame = 1.0 / 60;
constexpr int kRows = 10;
constexpr int kLanes = 3;
constexpr int kBlocks = 15; // kinds 0..2 are pickups, the rest obstacles
constexpr int kPickups = 3;
constexpr float kChunkLength = 90;
constexpr float kLaneSpacing = 3;
constexpr float kSpeed = 30;
constexpr float kLaneSeconds = 0.5f;
constexpr float kMagnetRange = 20;
constexpr float kMagnetSpeed = 50;

struct Counts {
    int enters = 0, exits = 0, pickups = 0, hits = 0, dodges = 0, recycles = 0;
};

struct Track {
    Counts counts;
    Transform* runner = nullptr;
    Transform* last = nullptr; // the chunk at the ring's far end
};

float LaneX(int lane) {
    return static_cast<float>(lane - 1) * kLaneSpacing;
}

// One slot: a trigger that shows at most one of its blocks; the runner takes or hits it.
class Slot : public Component {
public:
    Track* track = nullptr;
    Collider* col = nullptr;
    std::array<GameObject*, kBlocks> blocks{};
    int shown = -1;
    Vector3 rest{};

    void Load() {
        Hide();
        const int roll = engine().random.Range(0, 10);
        if (roll < 5) return; // half the slots stay empty
        shown = roll < 7 ? engine().random.Range(0, kPickups)
                         : engine().random.Range(kPickups, kBlocks);
        blocks[static_cast<size_t>(shown)]->SetActive(true);
        col->SetEnabled(true);
    }
    bool armedObstacle() const { return shown >= kPickups && col->enabled(); }

protected:
    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject().CompareTag("Player")) return;
        if (shown < kPickups)
            ++track->counts.pickups;
        else
            ++track->counts.hits;
        Hide();
    }
    void FixedUpdate() override {
        if (shown < 0 || shown >= kPickups) return;
        const Vector3 me = transform().position();
        const Vector3 target = track->runner->position() + Vector3{0, 1, 0};
        const float distance = Vector3::Distance(me, target);
        if (distance < kMagnetRange && distance > 0)
            transform().SetPosition(me + (target - me) *
                                             (kMagnetSpeed * engine().time.deltaTime / distance));
    }

private:
    void Hide() {
        col->SetEnabled(false); // no exit: a taken or hit slot is not dodged
        if (shown >= 0) blocks[static_cast<size_t>(shown)]->SetActive(false);
        shown = -1;
        transform().localPosition = rest;
    }
};

// A chunk of the ring: moves every frame, goes to the far end once it is behind the runner.
class Chunk : public Component {
public:
    Track* track = nullptr;
    std::vector<Slot*> slots;

    void Load() {
        for (Slot* s : slots)
            s->Load();
    }

protected:
    void Update() override { transform().Translate({0, 0, -kSpeed * engine().time.deltaTime}); }
    void FixedUpdate() override {
        if (transform().position().z >= -kChunkLength) return;
        transform().SetPosition(track->last->position() + Vector3{0, 0, kChunkLength});
        track->last = &transform();
        ++track->counts.recycles;
        Load();
    }
};

class Runner : public Component {
public:
    Track* track = nullptr;

protected:
    void Update() override {
        sinceMove_ += engine().time.deltaTime;
        if (sinceMove_ < kLaneSeconds) return;
        sinceMove_ -= kLaneSeconds;
        lane_ = (lane_ + engine().random.Range(1, kLanes)) % kLanes; // always another lane
        transform().localPosition.x = LaneX(lane_);
    }
    void OnTriggerEnter(Collider&) override { ++track->counts.enters; }
    void OnTriggerExit(Collider&) override { ++track->counts.exits; }

private:
    float sinceMove_ = 0;
    int lane_ = 1;
};

// Just behind the runner, across the lanes: an armed obstacle that leaves it was dodged.
class DodgeCounter : public Component {
public:
    Track* track = nullptr;

protected:
    void OnTriggerExit(Collider& other) override {
        if (const Slot* s = other.gameObject().GetComponent<Slot>())
            if (s->armedObstacle()) ++track->counts.dodges;
    }
};

Slot& BuildSlot(Engine& engine, Track& track, Transform& row, int lane) {
    GameObject& o = engine.CreateObject("Slot", &row);
    o.transform().localPosition = {LaneX(lane), 0, 0};
    Collider& c = o.AddComponent<Collider>();
    c.center = {0, 0.6f, 0};
    c.size = {2, 2.4f, 2};
    c.SetEnabled(false);
    Slot& s = o.AddComponent<Slot>();
    s.track = &track;
    s.col = &c;
    s.rest = o.transform().localPosition;
    for (size_t k = 0; k < kBlocks; ++k) {
        GameObject& b = engine.CreateObject("Block", &o.transform());
        b.AddComponent<MeshRenderer>();
        b.SetActive(false);
        s.blocks[k] = &b;
    }
    return s;
}

Chunk& BuildChunk(Engine& engine, Track& track, int index) {
    GameObject& o = engine.CreateObject("Chunk " + std::to_string(index));
    o.transform().localPosition = {0, 0, static_cast<float>(index) * kChunkLength};
    Chunk& chunk = o.AddComponent<Chunk>();
    chunk.track = &track;
    for (int r = 0; r < kRows; ++r) {
        GameObject& row = engine.CreateObject("Row", &o.transform());
        row.transform().localPosition = {0, 0,
                                         (static_cast<float>(r) + 0.5f) * kChunkLength / kRows};
        for (int lane = 0; lane < kLanes; ++lane)
            chunk.slots.push_back(&BuildSlot(engine, track, row.transform(), lane));
    }
    track.last = &o.transform();
    return chunk;
}

void BuildRunner(Engine& engine, Track& track) {
    GameObject& runner = engine.CreateObject("Runner");
    runner.tag = "Player";
    Collider& c = runner.AddComponent<Collider>();
    c.center = {0, 1, 0};
    c.size = {1, 2, 1};
    runner.AddComponent<Runner>().track = &track;
    track.runner = &runner.transform();

    GameObject& counter = engine.CreateObject("DodgeCounter");
    counter.transform().localPosition = {0, 0, -5};
    Collider& d = counter.AddComponent<Collider>();
    d.center = {0, 1.5f, 0};
    d.size = {kLanes * kLaneSpacing + 2, 6, 1};
    counter.AddComponent<DodgeCounter>().track = &track;
}

void BM_TrackWorkload(benchmark::State& state) {
    const int chunks = static_cast<int>(state.range(0));
    Engine engine({}, 7);
    Track track;
    std::vector<Chunk*> ring;
    engine.Build([&] {
        BuildRunner(engine, track);
        for (int i = 0; i < chunks; ++i)
            ring.push_back(&BuildChunk(engine, track, i));
    });
    for (Chunk* c : ring)
        c->Load();

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        engine.Tick(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / frames;
    state.counters["colliders"] = static_cast<double>(engine.physics().colliderCount());
    state.counters["enters"] = track.counts.enters;
    state.counters["exits"] = track.counts.exits;
    state.counters["pickups"] = track.counts.pickups;
    state.counters["hits"] = track.counts.hits;
    state.counters["dodges"] = track.counts.dodges;
    state.counters["recycles"] = track.counts.recycles;
}
BENCHMARK(BM_TrackWorkload)
    ->Arg(6)
    ->Arg(24)
    ->Arg(96)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pawvane
