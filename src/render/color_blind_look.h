// How the colour-blind setting draws the run's track pieces: each piece of a role (an obstacle,
// a coin, a health pickup) takes one colour of the safe palette, shaded by the lightness of its
// own colours so that its form still reads, and obstacles wear dark hazard stripes besides, so
// that they differ by pattern as well as by colour. The shader does the drawing (shader_sources:
// uColorBlind, uRoleColors); this is what it is given.
#pragma once

#include "platform/math.h"
#include "platform/safe_palette.h"

#include <array>
#include <cstdint>

namespace pawvane::render {

enum class ShapeRole : uint8_t { None = 0, Obstacle = 1, Coin = 2, Health = 3 };
inline constexpr size_t kShapeRoleCount = 4;

// By ShapeRole; None keeps its own colours (the entry is unused).
inline constexpr std::array<Color, kShapeRoleCount> kColorBlindRoleColors{
    Color{1, 1, 1, 1}, safe_palette::kVermillion, safe_palette::kYellow, safe_palette::kSkyBlue};

} // namespace pawvane::render
