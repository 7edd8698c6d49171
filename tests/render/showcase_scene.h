// A small run-like scene for the render tests and the render benchmark: a camera behind the
// runner, a sky with a day/night material, the track with its lanes and dressing, a cat, coins
// and obstacles ahead, a sparkle, and a HUD (score, gold, health bar) on top.
#pragma once

#include "platform/math.h"

#include <memory>

namespace pawvane {
class Engine;
class Label;
class Material;
class ProgressBar;
class RenderSettings;
} // namespace pawvane

namespace pawvane::testing {

struct Showcase {
    std::shared_ptr<Material> sky;
    RenderSettings* light = nullptr;
    Label* score = nullptr;
    ProgressBar* health = nullptr;
    // Sets the sky blend and the ambient colour of the night (1) or the day (0).
    void SetNight(float blend) const;
};

// Builds into the engine's current scene; `extraObstacles` adds rows of boxes and coins further
// on (the benchmark's busier frame). `withHud` adds the UI tree.
Showcase BuildShowcase(Engine& engine, int extraObstacles = 0, bool withHud = true);

// The colours the tests look for.
constexpr Color kSkyDay{0.45f, 0.72f, 0.95f, 1};
constexpr Color kGrass{0.36f, 0.7f, 0.3f, 1};
constexpr Color kRoad{0.62f, 0.5f, 0.38f, 1};
constexpr Color kHudBar{0.16f, 0.2f, 0.45f, 1};

} // namespace pawvane::testing
