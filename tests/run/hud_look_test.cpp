// The run HUD's look under the accessibility settings, as the run builds it after the lobby:
// the colour-blind palette's bar fills, and the high-contrast plate, opaque backs and heavier
// outlines; without them, the usual look.
#include "object_path.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "run_fixture.h"
#include "scenes/hud_bar_colors.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Builds the run's HUD once for each combination of the two settings and compares its sprites and
// labels with what the settings ask for. The settings go in after Boot and before StartRun, since
// the HUD takes its look when the run is built, so each case starts afresh.
class HudLookTest : public RunFixture {
protected:
    GameObject& Hud() const { return Named("HUD"); }
    // The component is used without a null check, so the path must name an object that has a
    // Sprite.
    const Sprite& SpriteAt(std::string_view path) const {
        return *ObjectAt(Hud(), path).GetComponent<Sprite>();
    }
};

TEST_F(HudLookTest, TheAccessibilitySettingsChangeTheHudTheRunIsBuiltWith) {
    struct Case {
        bool colorBlind, highContrast;
    };
    // All four pairs are run, so one setting changing the other's part of the look would show.
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.colorBlind ? "colour-blind" : "usual") +
                     (c.highContrast ? ", high contrast" : ""));
        Boot();
        engine->settings().Set(Setting::ColorBlind, c.colorBlind);
        engine->settings().Set(Setting::HighContrast, c.highContrast);
        ASSERT_TRUE(StartRun());
        const main_scene::HudBarColors& bars = main_scene::BarColorsFor(c.colorBlind);
        EXPECT_EQ(SpriteAt("HealthBar/Fill").color, bars.health);
        EXPECT_EQ(SpriteAt("SkillBar/Fill").color, bars.skill);
        EXPECT_EQ(SpriteAt("KeyBar/Fill").color, bars.key);

        EXPECT_EQ(Hud().transform().Find("ContrastPlate") != nullptr, c.highContrast);
        // Compared with the flag both ways: without high contrast the back must not be fully
        // opaque.
        EXPECT_EQ(SpriteAt("HealthBar/Back").color.a == 1, c.highContrast);
        EXPECT_EQ(SpriteAt("Speedometer").color.a == 1, c.highContrast);
        const Label& score = *ObjectAt(Hud(), "ScoreLabel").GetComponent<Label>();
        EXPECT_EQ(score.outlineWidth >= 3, c.highContrast);
        if (c.highContrast) {
            // The plate exists only with high contrast, so it is looked up only inside this
            // branch.
            EXPECT_FALSE(SpriteAt("ContrastPlate").takesEvents) << "the pause stays tappable";
            EXPECT_EQ(score.color, (Color{1, 1, 1, 1}));
        }
    }
}

} // namespace
} // namespace pawvane::testing
