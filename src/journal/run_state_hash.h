// The hash of a run's state: what a replay must reproduce bit for bit. It covers the engine's
// clocks and random generator, the run controller's numbers, the data manager's run counters,
// and the world position of every active object of the scene (the persistent managers aside)
// in creation order, so a replay that strays anywhere — a lane, a tween, a pickup — shows here.
#pragma once

#include <cstdint>

namespace pawvane {

class Engine;

uint64_t RunStateHash(const Engine& engine);

} // namespace pawvane
