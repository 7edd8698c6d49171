// The fills of the run HUD's three bars (health, skill gauge, key progress): their usual colours,
// and under the colour-blind setting three of the safe palette, chosen so that each pair stays
// apart under every kind of colour blindness (the palette test checks it). Each bar has its
// icon beside it as well, so colour is never the only way to tell them apart.
#pragma once

#include "platform/math.h"
#include "platform/safe_palette.h"

#include <array>

namespace pawvane::main_scene {

struct HudBarColors {
    Color health, skill, key;
    std::array<Color, 3> All() const { return {health, skill, key}; }
};

inline constexpr HudBarColors kHudBarColors{
    {0.9f, 0.25f, 0.3f, 1}, {0.3f, 0.7f, 1, 1}, {1, 0.8f, 0.2f, 1}};
inline constexpr HudBarColors kColorBlindHudBarColors{
    safe_palette::kVermillion, safe_palette::kSkyBlue, safe_palette::kYellow};

inline const HudBarColors& BarColorsFor(bool colorBlind) {
    return colorBlind ? kColorBlindHudBarColors : kHudBarColors;
}

} // namespace pawvane::main_scene
