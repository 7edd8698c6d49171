// The colour-blind palette seen as colour-blind players see it: each colour simulated for
// protanopia, deuteranopia and tritanopia with the matrices of Machado, Oliveira and Fernandes
// (2009, full severity, applied to linear RGB), then compared in CIELAB (D65). Every two
// colours that must be told apart (the run's obstacles and pickups, the HUD's bars, each piece
// against the maps' roads) stay at least kApart away in every kind of vision.
#include "render/color_blind_look.h"
#include "scenes/hud_bar_colors.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

using Matrix3 = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix3 m;
};
constexpr std::array<Vision, 4> kVisions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

// ΔE (CIE 1976) that reads at a glance as a different colour, not a shade of the same one.
constexpr double kApart = 30;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Lab {
    double l, a, b;
};

// CIELAB of a linear RGB colour (sRGB primaries, D65 white).
Lab ToLab(const std::array<double, 3>& rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// What a viewer of `vision` sees of sRGB colour `c`, in CIELAB.
Lab Seen(const Vision& vision, Color c) {
    const std::array<double, 3> in{Linear(c.r), Linear(c.g), Linear(c.b)};
    std::array<double, 3> out{};
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = 0; j < 3; ++j)
            out[i] += vision.m[i][j] * in[j];
        out[i] = std::clamp(out[i], 0.0, 1.0);
    }
    return ToLab(out);
}

double Distance(const Vision& vision, Color p, Color q) {
    const Lab a = Seen(vision, p), b = Seen(vision, q);
    return std::hypot(a.l - b.l, a.a - b.a, a.b - b.b);
}

struct Named {
    const char* name;
    Color color;
};

void ExpectApart(const std::vector<Named>& colors) {
    for (const Vision& v : kVisions)
        for (size_t i = 0; i < colors.size(); ++i)
            for (size_t j = i + 1; j < colors.size(); ++j)
                EXPECT_GE(Distance(v, colors[i].color, colors[j].color), kApart)
                    << colors[i].name << " and " << colors[j].name << " under " << v.name;
}

constexpr Color FromHex(unsigned rgb) {
    return safe_palette::FromHex(rgb);
}

// The simulation is what those players see: pairs known to be confused by them come out close,
// though they are far apart in normal vision.
TEST(ColorBlindPalette, TheSimulationConfusesWhatThosePlayersConfuse) {
    struct Case {
        size_t vision;
        Color p, q;
    };
    const Case cases[] = {
        {2, FromHex(0xB04040), FromHex(0x5C7A29)}, // a brick red and an olive green
        {3, FromHex(0x3388CC), FromHex(0x33AA88)}, // a blue and a teal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kVisions[c.vision].name);
        EXPECT_GT(Distance(kVisions[0], c.p, c.q), 2 * kApart);
        EXPECT_LT(Distance(kVisions[c.vision], c.p, c.q), kApart / 2);
    }
}

TEST(ColorBlindPalette, TheRunsObstaclesAndPickupsStayApartInEveryVision) {
    ExpectApart({{"obstacle", kColorBlindRoleColors[static_cast<size_t>(ShapeRole::Obstacle)]},
                 {"coin", kColorBlindRoleColors[static_cast<size_t>(ShapeRole::Coin)]},
                 {"health", kColorBlindRoleColors[static_cast<size_t>(ShapeRole::Health)]}});
}

TEST(ColorBlindPalette, EveryPieceStandsOutFromEveryMapsRoad) {
    // The roads of composite_shapes.cpp's grounds: tutorial, Forest, Block, Cloud, Spring.
    const Named roads[] = {{"tutorial road", FromHex(0x4A3B2E)},
                           {"Forest road", FromHex(0x45372B)},
                           {"Block road", FromHex(0x33373E)},
                           {"Cloud road", FromHex(0x353A70)},
                           {"Spring road", FromHex(0x3B4744)}};
    for (size_t role = 1; role < kShapeRoleCount; ++role)
        for (const Named& road : roads)
            ExpectApart({{"piece", kColorBlindRoleColors[role]}, road});
}

TEST(ColorBlindPalette, TheHudsBarsStayApartInEveryVision) {
    const main_scene::HudBarColors& bars = main_scene::kColorBlindHudBarColors;
    ExpectApart({{"health bar", bars.health}, {"skill bar", bars.skill}, {"key bar", bars.key}});
    EXPECT_EQ(&main_scene::BarColorsFor(true), &main_scene::kColorBlindHudBarColors);
}

} // namespace
} // namespace pawvane::render
