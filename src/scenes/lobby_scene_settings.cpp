// The settings popup over the options: a tab per page, the graphics and accessibility pages of
// rows (a caption and a button that reads the setting's choice) and the help page of the
// controls. Each page is an object of its own, shown alone.
#include "lobby/settings_pup_control.h"
#include "lobby_scene_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "shell/custom_ui_localize.h"

#include <array>
#include <string>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// Builds the settings popup and fills in the control that runs it. BuildSettings makes the dialog,
// then a toggle and an empty page for each tab, and only after that fills the pages through Rows
// and HelpPage. Tab i belongs to page i, and a value button knows its row by position in the
// control's list. Taps reach the control as plain numbers, through ShowPage and ClickSetting, so
// the order of the appends here matters.
constexpr Vector3 kAway{0, -kScreenH - 200, 0};
// Over the options, as the language popup stands.
constexpr int kSettingsDepth = kPopupDepth + 10;
constexpr Vector2 kSize{620, 1040};
constexpr Color kDimColor{0, 0, 0, 0.55f};
constexpr Color kTabOff{0.55f, 0.55f, 0.6f, 1};
constexpr int kTabGroup = 9;
constexpr float kTabsY = 375;
constexpr Vector2 kTabSize{190, 72};
constexpr float kRowsTop = 270, kRowStep = 92;
constexpr float kCaptionX = -120, kValueX = 185;
constexpr Vector2 kCaptionBox{330, 70};
constexpr Vector2 kValueSize{200, 76};

struct SettingRow {
    Setting setting;
    const char* name;
    const char* key;
};
constexpr std::array<SettingRow, 3> kGraphicsRows{{
    {Setting::Quality, "Quality", "Settings_Quality"},
    {Setting::FrameRateCap, "FrameRate", "Settings_FrameRate"},
    {Setting::Fullscreen, "Fullscreen", "Settings_Fullscreen"},
}};
// The access page holds the touch controls too (how a finger's swipes count, the size and the
// side of the run's buttons), on closer rows.
constexpr std::array<SettingRow, 8> kAccessRows{{
    {Setting::ColorBlind, "ColorBlind", "Settings_ColorBlind"},
    {Setting::ReducedMotion, "ReducedMotion", "Settings_ReducedMotion"},
    {Setting::TextSize, "TextSize", "Settings_TextSize"},
    {Setting::HighContrast, "HighContrast", "Settings_HighContrast"},
    {Setting::SwipeDistance, "SwipeDistance", "Settings_SwipeDistance"},
    {Setting::DeadZone, "DeadZone", "Settings_DeadZone"},
    {Setting::ButtonSize, "ButtonSize", "Settings_ButtonSize"},
    {Setting::LeftHanded, "LeftHanded", "Settings_LeftHanded"},
}};
// Eight rows at this step end at 270 - 7 * 86 = -332, so the last button's lower edge is at -370,
// above the close button's upper edge at -407. With the wider step of 92 it would reach -412 and
// overlap.
constexpr float kAccessRowStep = 86;
// The help page: a heading and a text for each way to play.
constexpr std::array<std::array<const char*, 3>, 3> kHelpParts{{
    {"Touch", "Settings_HelpTouch", "Settings_HelpTouchText"},
    {"Mouse", "Settings_HelpMouse", "Settings_HelpMouseText"},
    {"Keyboard", "Settings_HelpKeyboard", "Settings_HelpKeyboardText"},
}};
constexpr Vector2 kHelpText{560, 150};

Label& Caption(Engine& e, Transform& t, const char* name, const char* key, Vector2 at, Vector2 box,
               float size, int depth) {
    Label& l = KeyText(e, t, name, at, size, key);
    l.SetSize(box.x, box.y);
    l.depth = depth;
    return l;
}

// Appends to the control's list, so a second call carries on where the first stopped: the graphics
// rows take positions 0 to 2, the access rows 3 to 10. The third graphics row stands at 270 - 2 *
// 92 = 86.
void Rows(Engine& e, GameObject& page, SettingsPupControl& pup, std::span<const SettingRow> rows,
          int d, float step = kRowStep) {
    Transform& t = page.transform();
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingRow& row = rows[i];
        const float y = kRowsTop - step * static_cast<float>(i);
        Label& caption = Caption(e, t, row.name, row.key, {kCaptionX, y}, kCaptionBox, 30, d);
        caption.alignment = TextAlignment::Left;
        // Taken before the push below, so it equals the position the new entry will get. The
        // handler copies it, because the list keeps growing after this button is made.
        const size_t index = pup.rows.size();
        const std::string button = std::string(row.name) + "Button";
        Button& b = ClickButton(
            e, t, button.c_str(), {kValueX, y}, "Option_Off", d,
            [&pup, index] { pup.ClickSetting(index); }, kValueSize);
        // If the button has no such child, the row is still added with a null text, so the
        // positions of the rows after it stay right.
        Transform* label = b.transform().Find("Caption");
        pup.rows.push_back(
            {row.setting, label ? label->gameObject().GetComponent<CustomUILocalize>() : nullptr});
    }
}

// Headings stand at 270, 55 and -160, each with its text centred 105 lower. The first text box
// ends at 165 - 75 = 90, just above the second heading's box, which begins at 79.
void HelpPage(Engine& e, GameObject& page, int d) {
    Transform& t = page.transform();
    for (size_t i = 0; i < kHelpParts.size(); ++i) {
        const float y = kRowsTop - 215 * static_cast<float>(i);
        const auto& part = kHelpParts[i];
        Caption(e, t, part[0], part[1], {0, y}, {520, 48}, 34, d).color = {1, 0.9f, 0.55f, 1};
        const std::string name = std::string(part[0]) + "Text";
        Label& text = TextBox(e, t, name, {0, y - 105}, kHelpText, 26, kWhite, d);
        text.SetOutline(kDark, 2);
        Localize(text, part[2]);
    }
}

} // namespace

SettingsPupControl& BuildSettings(Engine& e, Transform& root, PopupBase& options) {
    auto& pup = Dialog<SettingsPupControl>(e, root, "SettingsPup", popupEnum::Settings,
                                           kSettingsDepth, kAway);
    pup.myParent = &options;
    Transform& t = pup.transform();
    const int d = kSettingsDepth + 1;
    Sprite& dim = Sheet(e, t, "Dim", kDimColor, kSettingsDepth);
    dim.takesEvents = true;
    Board(e, t, kSize, kSettingsDepth);
    Caption(e, t, "Title", "Settings_Title", {0, kSize.y / 2 - 55}, {kSize.x - 60, 62}, 44, d);

    constexpr std::array<const char*, 3> kTabNames{"GraphicsTab", "AccessTab", "HelpTab"};
    constexpr std::array<const char*, 3> kTabKeys{"Settings_Graphics", "Settings_Access",
                                                  "Settings_Help"};
    for (size_t i = 0; i < kTabNames.size(); ++i) {
        // Centres three tabs: i = 0, 1, 2 gives -200, 0 and 200, with 10 between neighbours.
        // Another tab would need a new offset here.
        const float x = (static_cast<float>(i) - 1) * (kTabSize.x + 10);
        Sprite& face = ButtonFace(e, t, kTabNames[i], {x, kTabsY}, kTabSize);
        face.color = kTabOff;
        face.depth = d;
        Toggle& tab = face.gameObject().AddComponent<Toggle>();
        tab.group = kTabGroup;
        Sprite& on =
            Picture(e, face.transform(), "On", {}, kTabSize, "Sprite_Button", kButtonColor, d + 1);
        on.type = SpriteType::Sliced;
        tab.activeSprite = &on;
        // A change to off is ignored, so the page is chosen by the tab that has come on and not by
        // the one it replaces.
        tab.onChange.push_back([&pup, &tab, i] {
            if (tab.value()) pup.ShowPage(i);
        });
        // The lit sprite lies one step above the tab's face, so the caption goes two above it to
        // stay readable in both states.
        Caption(e, face.transform(), "Caption", kTabKeys[i], {}, {kTabSize.x - 20, 56}, 28, d + 2);
        pup.pageTabs.push_back(&tab);
        GameObject& page = Object(e, std::string(kTabNames[i]) + "Page", &t);
        pup.pages.push_back(&page);
    }
    Rows(e, *pup.pages[0], pup, kGraphicsRows, d);
    Rows(e, *pup.pages[1], pup, kAccessRows, d, kAccessRowStep);
    HelpPage(e, *pup.pages[2], d);
    Button& close = ClickButton(e, t, "CloseButton", {0, -kSize.y / 2 + 70}, "Common_Close", d,
                                [&pup] { pup.ClosePupTPTS(); }, {240, 86});
    close.gameObject().AddComponent<DefaultButton>();
    return pup;
}

} // namespace pawvane::lobby_scene
