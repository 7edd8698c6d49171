// Colours that stay apart for every kind of colour vision: Okabe and Ito's set of eight (2002),
// chosen so that protanopes, deuteranopes and tritanopes still tell them apart, mostly by
// lightness where hue fails. The colour-blind setting draws the run's obstacles, pickups and HUD
// bars in these (see render/color_blind_look.h and the run's HUD); the palette test simulates the
// three kinds of colour blindness on them and checks their distances.
#pragma once

#include "math.h"

namespace pawvane::safe_palette {

// 0xRRGGBB, opaque.
constexpr Color FromHex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            1};
}

inline constexpr Color kBlack = FromHex(0x000000);
inline constexpr Color kOrange = FromHex(0xE69F00);
inline constexpr Color kSkyBlue = FromHex(0x56B4E9);
inline constexpr Color kBluishGreen = FromHex(0x009E73);
inline constexpr Color kYellow = FromHex(0xF0E442);
inline constexpr Color kBlue = FromHex(0x0072B2);
inline constexpr Color kVermillion = FromHex(0xD55E00);
inline constexpr Color kReddishPurple = FromHex(0xCC79A7);

} // namespace pawvane::safe_palette
