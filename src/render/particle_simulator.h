// The particles of the engine's particle systems: the systems hold only their settings and
// whether they play; here particles are emitted, moved, aged and faded, ready to be drawn as
// billboards.
//
// Uses its own random generator, never the engine's: drawing must not change the course of a
// run. Pools follow the systems by address and are dropped when a system is no longer listed.
#pragma once

#include "platform/math.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pawvane {
class ParticleSystem;
}

namespace pawvane::render {

// The atlas picture a particle is drawn as.
enum class ParticleSprite : uint8_t { Puff, Streak, Sparkle, Whoosh };

struct Particle {
    Vector3 position, velocity;
    float age = 0, life = 1, size = 1;
    Color color;
    ParticleSprite sprite = ParticleSprite::Puff;
};

class ParticleSimulator {
public:
    static constexpr size_t kMaxPerSystem = 256;
    // Particles start this far from their system (the runner's effects sit in its middle, so a
    // burst rings the cat instead of covering it) and are drawn at this share of the system's
    // size.
    static constexpr float kClearRadius = 0.9f, kSizeScale = 0.45f;

    // The share of each system's particles that is emitted (0..1): fewer on a low graphics
    // preset and with reduced motion. A burst keeps at least one.
    float share = 1;

    // Advances every listed system by `dt` seconds of game time; emits on Play (the burst) and
    // at the emission rate while playing.
    void Update(const std::vector<ParticleSystem*>& systems, float dt);
    // One particle of no system (the run's flourishes: a sparkle, a whoosh), aged and moved
    // with the rest.
    void Add(const Particle& p);
    // Visits every live particle; its colour's alpha fades over its life.
    template <class F> void ForEach(F&& visit) const {
        for (const auto& [system, pool] : pools_)
            for (const Particle& p : pool.particles)
                visit(p);
    }
    size_t liveCount() const;

private:
    struct Pool {
        uint64_t playCount = 0;
        float carry = 0; // fraction of a particle owed by the rate
        bool seen = false;
        std::vector<Particle> particles;
    };
    void Emit(const ParticleSystem& system, Pool& pool, int count);
    void EmitStreaks(const ParticleSystem& system, Pool& pool, int count);
    float Random01();

    std::unordered_map<const ParticleSystem*, Pool> pools_; // the flourishes' pool under null
    uint32_t state_ = 0x9E3779B9u;
};

} // namespace pawvane::render
