#include "particle_simulator.h"

#include "platform/game_object.h"
#include "platform/particle_system.h"

#include <algorithm>
#include <cmath>

namespace pawvane::render {

float ParticleSimulator::Random01() {
    // xorshift32: cheap, and enough for where a spark flies.
    state_ ^= state_ << 13;
    // The shifts and xors never turn a nonzero state into zero, where the generator would stick.
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulator::Emit(const ParticleSystem& s, Pool& pool, int count) {
    const Vector3 origin = s.transform().position();
    for (int i = 0; i < count && pool.particles.size() < kMaxPerSystem; ++i) {
        // A direction up and away from the camera behind (z >= 0, the way the run looks), so
        // that nothing flies between the camera and the object that bursts.
        const float a = Random01() * mathf::Pi, up = 0.2f + 0.8f * Random01();
        const float side = std::sqrt(std::max(0.0f, 1 - up * up));
        const Vector3 direction{side * std::cos(a), up, side * std::sin(a)};
        Particle p;
        p.position = origin + direction * kClearRadius;
        p.velocity = direction * s.startSpeed;
        p.life = std::max(0.05f, s.startLifetime);
        p.size = s.startSize * kSizeScale;
        p.color = s.startColor;
        pool.particles.push_back(p);
    }
}

// Speed streaks: beside the lanes, away from the cat (a lane and a half out to either side) and
// from the knee to above the ears, rushing back past the camera at several times the run's pace.
void ParticleSimulator::EmitStreaks(const ParticleSystem& s, Pool& pool, int count) {
    constexpr float kSideFrom = 2.2f, kSideSpread = 2.5f, kLowest = -0.6f, kSpread = 2.6f;
    constexpr float kAheadFrom = 4, kAheadSpread = 14, kRush = 45;
    const Vector3 origin = s.transform().position();
    for (int i = 0; i < count && pool.particles.size() < kMaxPerSystem; ++i) {
        const float side =
            (Random01() < 0.5f ? -1.0f : 1.0f) * (kSideFrom + kSideSpread * Random01());
        Particle p;
        p.position = origin + Vector3{side, kLowest + kSpread * Random01(),
                                      kAheadFrom + kAheadSpread * Random01()};
        p.velocity = {0, 0, -kRush};
        p.life = 0.35f;
        p.size = s.startSize * kSizeScale;
        p.color = s.startColor;
        p.sprite = ParticleSprite::Streak;
        pool.particles.push_back(p);
    }
}

void ParticleSimulator::Add(const Particle& p) {
    Pool& pool = pools_[nullptr];
    if (pool.particles.size() < kMaxPerSystem) pool.particles.push_back(p);
}

void ParticleSimulator::Update(const std::vector<ParticleSystem*>& systems, float dt) {
    for (auto& [system, pool] : pools_)
        pool.seen = system == nullptr; // the flourishes belong to no system
    for (const ParticleSystem* s : systems) {
        if (!s || !s->isActiveAndEnabled()) continue;
        Pool& pool = pools_[s];
        pool.seen = true;
        if (s->playCount() != pool.playCount) {
            pool.playCount = s->playCount();
            const int burst =
                static_cast<int>(std::lround(static_cast<float>(s->burstCount) * share));
            Emit(*s, pool, s->burstCount > 0 ? std::max(1, burst) : 0);
        }
        if (s->isPlaying() && dt > 0) {
            pool.carry += std::max(0.0f, s->currentRate()) * share * dt;
            const int n = static_cast<int>(pool.carry);
            pool.carry -= static_cast<float>(n);
            if (s->look == ParticleSystem::Look::Streaks)
                EmitStreaks(*s, pool, n);
            else
                Emit(*s, pool, n);
        }
    }
    std::erase_if(pools_, [](const auto& entry) { return !entry.second.seen; });
    for (auto& [system, pool] : pools_) {
        for (Particle& p : pool.particles) {
            p.age += dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(pool.particles, [](const Particle& p) { return p.age >= p.life; });
    }
}

size_t ParticleSimulator::liveCount() const {
    size_t n = 0;
    for (const auto& [system, pool] : pools_)
        n += pool.particles.size();
    return n;
}

} // namespace pawvane::render
