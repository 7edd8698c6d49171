// The settings popup over the options, played by taps and keys: its pages and tabs, each row's
// button stepping its setting (stored and applied at once, shown on the button, kept across a
// relaunch), a change made outside the popup showing on it, and the back key's way back to the
// options.
#include "lobby/option_pup_control.h"
#include "lobby/settings_pup_control.h"
#include "lobby_fixture.h"
#include "object_path.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class SettingsPupTest : public LobbyFixture {
protected:
    GameObject& In(std::string_view path) const { return ObjectAt(Named("SettingsPup"), path); }
    std::string Shown(std::string_view button) const {
        return In(std::string(button) + "/Caption").GetComponent<Label>()->text;
    }
    // A keyed label's text without a word: the text and a space.
    std::string Keyed(std::string_view key) const { return engine->localization().Text(key) + " "; }
    SettingsPupControl& OpenSettings() {
        Tap(Named("OptionsButton"));
        Settle();
        Tap(ObjectAt(Named("OptionPup"), "SettingsButton"));
        Settle();
        return *Named("SettingsPup").GetComponent<SettingsPupControl>();
    }
};

TEST_F(SettingsPupTest, EachRowStepsItsSettingStoresItAndKeepsItAcrossARelaunch) {
    UIManager& ui = OpenLobby([this] { dm().myLanguage("English"); });
    SettingsPupControl& pup = OpenSettings();
    ASSERT_EQ(ui.curOpenPopup, &pup);
    EXPECT_TRUE(In("GraphicsTabPage").activeSelf()) << "it opens on its first page";
    EXPECT_FALSE(In("AccessTabPage").activeSelf());

    struct Step {
        const char* tab;
        const char* button;
        Setting setting;
        int value;
        const char* shown;
    };
    const Step steps[] = {
        {"GraphicsTab", "QualityButton", Setting::Quality, 0, "Settings_Low"},
        {"GraphicsTab", "QualityButton", Setting::Quality, 1, "Settings_Medium"},
        {"GraphicsTab", "FrameRateButton", Setting::FrameRateCap, 30, "Settings_Fps30"},
        {"AccessTab", "ColorBlindButton", Setting::ColorBlind, 1, "Option_On"},
        {"AccessTab", "ReducedMotionButton", Setting::ReducedMotion, 1, "Option_On"},
        {"AccessTab", "TextSizeButton", Setting::TextSize, 125, "Settings_Text125"},
        {"AccessTab", "TextSizeButton", Setting::TextSize, 150, "Settings_Text150"},
        {"AccessTab", "HighContrastButton", Setting::HighContrast, 1, "Option_On"},
        {"AccessTab", "SwipeDistanceButton", Setting::SwipeDistance, 90, "Settings_SwipeLong"},
        {"AccessTab", "SwipeDistanceButton", Setting::SwipeDistance, 40, "Settings_SwipeShort"},
        {"AccessTab", "DeadZoneButton", Setting::DeadZone, 10, "Settings_DeadZoneSmall"},
        {"AccessTab", "ButtonSizeButton", Setting::ButtonSize, 120, "Settings_Button120"},
        {"AccessTab", "LeftHandedButton", Setting::LeftHanded, 1, "Option_On"},
        {"GraphicsTab", "FullscreenButton", Setting::Fullscreen, 1, "Option_On"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.value));
        Tap(In(s.tab));
        const std::string page = std::string(s.tab) + "Page";
        ASSERT_TRUE(In(page).activeSelf());
        EXPECT_TRUE(In(s.tab).GetComponent<Toggle>()->value());
        Tap(In(page + "/" + s.button));
        EXPECT_EQ(engine->settings().Get(s.setting), s.value) << "applied at once";
        EXPECT_EQ(prefs->GetInt(PlayerSettings::InfoOf(s.setting).key), s.value) << "stored";
        EXPECT_EQ(Shown(page + "/" + s.button), Keyed(s.shown));
    }
    const Label& caption = *In("AccessTabPage/TextSize").GetComponent<Label>();
    EXPECT_FLOAT_EQ(caption.scaledFontSize(), caption.fontSize * 1.5f) << "the text grew";

    // The back key closes it and hands the record back to the options.
    Key(KeyCode::Escape);
    StepSeconds(SettingsPupControl::kParentDelay + 0.05);
    EXPECT_EQ(ui.curOpenPopup, static_cast<PopupBase*>(ui.optionPup));

    std::map<Setting, int> last;
    for (const Step& s : steps)
        last[s.setting] = s.value;
    Relaunch();
    for (const auto& [setting, value] : last)
        EXPECT_EQ(engine->settings().Get(setting), value) << static_cast<int>(setting);
}

TEST_F(SettingsPupTest, ARowFollowsAChangeMadeOutsideThePopup) {
    OpenLobby([this] { dm().myLanguage("English"); });
    OpenSettings();
    EXPECT_EQ(Shown("GraphicsTabPage/FullscreenButton"), Keyed("Option_Off"));
    engine->settings().Set(Setting::Fullscreen, 1); // F11 in the window
    StepFrames(1);
    EXPECT_EQ(Shown("GraphicsTabPage/FullscreenButton"), Keyed("Option_On"));
}

} // namespace
} // namespace pawvane::testing
