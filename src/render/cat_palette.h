// The look of each of the 16 cats, shared by the 3D models and the portraits of the sprite atlas
// so that a cat looks the same in the lobby and in the run: colours (0xRRGGBB), marking and
// proportions. Index = the cat's CIdx.
#pragma once

#include "platform/math.h"

#include <array>

namespace pawvane::render {

constexpr int kCatLookCount = 16;

enum class Marking { None, Stripes, Spots, Patch, Socks, Mask, Tuxedo };

struct CatLook {
    int body, accent, eyes;
    Marking marking;
    int markColor;
    float earScale, tailLength, bodyLength, headSize;
    bool tailUp;
};

// Colours, markings and proportions differ enough to tell the cats apart at a glance on a
// phone-sized screen.
constexpr std::array<CatLook, kCatLookCount> kCatLooks{{
    {0xF2A33A, 0xFFE3B8, 0x3AA655, Marking::Stripes, 0xC46A1C, 1.0f, 1.0f, 1.0f, 1.0f, true},
    {0x3A3A40, 0x55555C, 0xF5D130, Marking::None, 0x000000, 1.1f, 1.1f, 1.0f, 0.95f, true},
    {0xF4F1EA, 0xFFD6DC, 0x4A90E2, Marking::Patch, 0xE08A3C, 0.9f, 0.9f, 0.95f, 1.05f, false},
    {0x8E8E96, 0xCFCFD6, 0xF5A623, Marking::Stripes, 0x4E4E56, 1.0f, 1.2f, 1.05f, 1.0f, true},
    {0x2B2B2E, 0xF4F4F4, 0x7ED321, Marking::Tuxedo, 0xF4F4F4, 1.0f, 1.0f, 1.0f, 1.0f, true},
    {0xE8D6B0, 0x6B4A32, 0x3A7BD5, Marking::Mask, 0x5A3B24, 1.15f, 1.0f, 1.0f, 0.95f, false},
    {0xC9792E, 0xF7E7CE, 0x2E9B6B, Marking::Spots, 0x7A3F12, 0.95f, 0.8f, 1.1f, 1.0f, true},
    {0xB8C4D6, 0xE6ECF5, 0xE94B8A, Marking::Socks, 0xFFFFFF, 1.25f, 1.0f, 0.95f, 1.1f, true},
    {0x6E4B33, 0xB58862, 0xF0C419, Marking::Stripes, 0x3B2618, 1.0f, 1.1f, 1.0f, 1.0f, false},
    {0xF7D9A8, 0xFFFFFF, 0x9B59B6, Marking::Patch, 0x5C5C5C, 0.9f, 1.3f, 1.0f, 1.0f, true},
    {0xD94F3D, 0xFFC2A8, 0x1ABC9C, Marking::Stripes, 0x8C2A1E, 1.1f, 1.0f, 1.05f, 1.0f, true},
    {0x4F7FD9, 0xBFD4FF, 0xFFFFFF, Marking::Spots, 0x23428A, 1.2f, 1.1f, 1.0f, 1.05f, true},
    {0x58B368, 0xD4F0C8, 0xF9E04B, Marking::Mask, 0x2C6B38, 1.0f, 1.2f, 0.95f, 1.0f, false},
    {0x9B6BD4, 0xE9D8FF, 0xFFD166, Marking::Socks, 0xF4F4F4, 1.3f, 1.0f, 1.0f, 1.1f, true},
    {0xFFD23F, 0xFFF3B0, 0xE63946, Marking::Tuxedo, 0xFFFFFF, 1.05f, 1.15f, 1.0f, 1.0f, true},
    {0x1E1E24, 0xD4AF37, 0xD4AF37, Marking::Spots, 0xD4AF37, 1.2f, 1.3f, 1.1f, 1.05f, true},
}};

constexpr Color Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            1};
}

} // namespace pawvane::render
