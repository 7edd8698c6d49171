/*
 * Checks that player settings take effect when set, survive a restart and never hold a value
 * outside their choices. A setting changes through Set, which refuses anything that is not a
 * choice, and Attach brings in what a PreferenceStore holds. Some tests reach the settings through
 * an Engine given a store on disk; the others use a PlayerSettings directly, with a store in
 * memory or none. Stored values must be written before Attach, as the tests for damaged and older
 * entries do.
 */
#include "platform/engine.h"
#include "platform/player_settings.h"
#include "platform/preference_store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using pawvane::testing::TempDir;

// A setting and a value other than its default, for each setting.
struct Changed {
    Setting setting;
    int value;
};
// Each value must be a valid choice, or Set refuses it, and must differ from the default, or the
// test could not tell a kept value from a fresh one.
constexpr Changed kChanged[] = {
    {Setting::Quality, 0},      {Setting::FrameRateCap, 30},  {Setting::Fullscreen, 1},
    {Setting::ColorBlind, 1},   {Setting::ReducedMotion, 1},  {Setting::TextSize, 150},
    {Setting::HighContrast, 1}, {Setting::SwipeDistance, 90}, {Setting::DeadZone, 20},
    {Setting::ButtonSize, 140}, {Setting::LeftHanded, 1},
};
// Adding a setting stops the build here until it has a row, so it cannot miss the relaunch test.
static_assert(std::size(kChanged) == PlayerSettings::kCount, "one row per setting");

TEST(PlayerSettings, EveryChangeIsAppliedAtOnceAndKeptAcrossARelaunch) {
    TempDir dir;
    {
        PreferenceStore prefs(dir.path());
        EngineServices services;
        services.prefs = &prefs;
        Engine engine(services);
        for (const Changed& c : kChanged) {
            const int key = static_cast<int>(c.setting);
            EXPECT_NE(engine.settings().Get(c.setting), c.value) << key << " starts elsewhere";
            EXPECT_FALSE(engine.settings().Chosen(c.setting)) << key;
            // Only a rise is required, not a step of exactly one.
            const uint64_t before = engine.settings().changes();
            ASSERT_TRUE(engine.settings().Set(c.setting, c.value)) << key;
            EXPECT_EQ(engine.settings().Get(c.setting), c.value) << key << " applies at once";
            EXPECT_GT(engine.settings().changes(), before) << key;
            EXPECT_TRUE(engine.settings().Chosen(c.setting)) << key;
        }
    }
    PreferenceStore prefs(dir.path()); // the next start
    EngineServices services;
    services.prefs = &prefs;
    Engine engine(services);
    for (const Changed& c : kChanged)
        EXPECT_EQ(engine.settings().Get(c.setting), c.value) << static_cast<int>(c.setting);
}

TEST(PlayerSettings, RefusesValuesThatAreNotChoicesAndReadsDamagedOnesAsTheDefault) {
    auto prefs = PreferenceStore::InMemory();
    prefs->SetInt("SettingTextSize", 175);
    prefs->SetInt("SettingFrameRateCap", 30);
    PlayerSettings settings;
    settings.Attach(prefs.get());
    // The bad entry affects its own setting alone: the frame rate cap stored beside it is still
    // read as 30.
    EXPECT_EQ(settings.Get(Setting::TextSize), 100) << "175 % is no choice: the default stands";
    EXPECT_EQ(settings.Get(Setting::FrameRateCap), 30);

    const Changed refused[] = {{Setting::TextSize, 120},
                               {Setting::FrameRateCap, 0},
                               {Setting::Quality, 3},
                               {Setting::ColorBlind, -1}};
    for (const Changed& c : refused) {
        const int before = settings.Get(c.setting);
        EXPECT_FALSE(settings.Set(c.setting, c.value)) << c.value;
        EXPECT_EQ(settings.Get(c.setting), before) << c.value;
    }
    // Set was given 0 for this setting above, and the store still holds the earlier 30.
    EXPECT_EQ(prefs->GetInt("SettingFrameRateCap"), 30) << "a refused value is never stored";
}

TEST(PlayerSettings, KeepsTheSwitchesAnOlderWindowStoredAsBools) {
    auto prefs = PreferenceStore::InMemory();
    prefs->SetBool("WindowFullscreen", true);
    prefs->SetBool("ReducedMotion", true);
    PlayerSettings settings;
    settings.Attach(prefs.get());
    EXPECT_TRUE(settings.On(Setting::Fullscreen));
    EXPECT_TRUE(settings.On(Setting::ReducedMotion));
    // A value found under the old name counts as the player's own choice, not as a default.
    EXPECT_TRUE(settings.Chosen(Setting::Fullscreen));
}

TEST(PlayerSettings, ATapStepsThroughTheChoicesAndWrapsRound) {
    PlayerSettings settings; // memory only
    // Starts from the default of 100, so the third step wraps from 150 back to 100. The fourth
    // leaves 125, which the scale below reads as 125 / 100 = 1.25.
    const int sizes[] = {125, 150, 100, 125};
    for (const int expected : sizes) {
        ASSERT_TRUE(settings.Set(Setting::TextSize, settings.NextChoice(Setting::TextSize)));
        EXPECT_EQ(settings.Get(Setting::TextSize), expected);
    }
    EXPECT_FLOAT_EQ(settings.textScale(), 1.25f);
}

} // namespace
} // namespace pawvane
