// The lobby's profile and options: the header's tap to the player's card, the options button of
// the home view, the info buttons of the key-and-box view, and their popups: the player's card,
// the level-up popup, the options with the language popup and the credits over them, the rating
// request and the key and rescue notes.
#include "lobby/credit_pup_coontrol.h"
#include "lobby/key_info_pup_control.h"
#include "lobby/language_select_pup_control.h"
#include "lobby/option_pup_control.h"
#include "lobby/rate_app_pup_control.h"
#include "lobby/rescue_info_pup_control.h"
#include "lobby/settings_pup_control.h"
#include "lobby/ui_manager.h"
#include "lobby/user_info_pup_control.h"
#include "lobby/user_level_up_pup_control.h"
#include "lobby_scene_parts.h"
#include "platform/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "shell/custom_ui_localize.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// The offset must hide the tallest popup here, the options at 960 high: half of that, 480, has to
// fit within half the screen's height plus 200, or its top edge would show while it is closed.
constexpr Vector3 kPopupAway{0, -kScreenH - 200, 0};
// The language popup and the credits stand over the options; the level-up popup over everything
// it can open on (the cat card, the common dialog).
constexpr int kOverOptionsDepth = kPopupDepth + 10;
// This comes to 60: over the common dialog at 50 and the popups above the options at 40, still
// under the cover at 100.
constexpr int kLevelUpDepth = kPopupDepth + 30;
constexpr Color kDimColor{0, 0, 0, 0.55f};
constexpr Color kSwitchOff{0.55f, 0.55f, 0.6f, 1};
constexpr Color kSwitchOn{0.35f, 0.8f, 0.4f, 1};
// Indexed like ToggleTxts in BuildOptions: the green outline for on comes first, the grey one for
// off second.
constexpr std::array<Color, 2> kSwitchOutlines{Color{0.1f, 0.4f, 0.15f, 1},
                                               Color{0.25f, 0.25f, 0.3f, 1}};
constexpr Color kValueColor{1, 0.9f, 0.55f, 1};
constexpr Color kExpColor{0.45f, 0.85f, 0.4f, 1};
constexpr Color kBurstColor{1, 0.85f, 0.35f, 0.9f};
// The language toggles share this group; the music and effects switches set none, so they stay out
// of it.
constexpr int kLanguageGroup = 8;

// The entries: a clear tap area over the header's level, name and experience, the options gear
// at the top right of the home view, two info buttons low in the key-and-box view.
constexpr Vector2 kProfileTapAt{-167, 0};
// Centred at -167, the area runs from -350 to 16, which leaves the gold and jewels on the right of
// the header free for their own taps.
constexpr Vector2 kProfileTapSize{366, 130};
constexpr Vector2 kOptionsAt{312, 458};
constexpr float kOptionsSize = 76;
constexpr float kInfoButtonsY = -300;
constexpr Vector2 kInfoButtonSize{280, 90};

// Rows of a popup: a caption on the left, its value on the right.
constexpr float kCaptionX = -130, kValueX = 150;
// With the columns at -130 and 150, captions span -255 to -5 and values 35 to 265, so a full
// caption stops 40 units short of its value and both fit a board 600 wide.
constexpr Vector2 kCaptionBox{250, 44};
constexpr Vector2 kValueBox{230, 44};

constexpr Vector2 kUserInfoSize{600, 760};
constexpr Vector2 kLevelUpSize{600, 780};
constexpr Vector2 kOptionsSize2{600, 960};
constexpr Vector2 kLanguageSize{520, 800};
constexpr Vector2 kCreditsSize{600, 900};
constexpr Vector2 kCreditsClip{540, 600};
constexpr float kCreditsClipY = 30;
// The roll's starting point is worked out from this height, so the box must be tall enough for the
// longest translation of the credits.
constexpr Vector2 kCreditsText{520, 420};
constexpr float kCreditsSeconds = 6;
constexpr Vector2 kRateSize{600, 560};
constexpr Vector2 kInfoSize{600, 620};

void Depth(Label& label, int depth) {
    label.depth = depth;
}

Label& Caption(Engine& e, Transform& t, const char* name, const char* key, Vector2 at, Vector2 box,
               float size, int depth) {
    Label& l = KeyText(e, t, name, at, size, key);
    l.SetSize(box.x, box.y);
    Depth(l, depth);
    return l;
}

// The counterpart of Caption for text that changes: it gets neither a key nor a text here, and the
// caller stores the label with the popup's controller to be filled.
Label& Value(Engine& e, Transform& t, const char* name, Vector2 at, Vector2 box, float size,
             int depth) {
    Label& l = Text(e, t, name, at, size);
    l.SetSize(box.x, box.y);
    l.color = kValueColor;
    Depth(l, depth);
    return l;
}

// A dim sheet of a popup drawn without the shared backdrop: it sets the popup off from the screen
// under it and takes the taps meant for that screen.
Sprite& Dim(Engine& e, Transform& t, int depth) {
    // BuildLevelUp finds this sheet by the name "Dim" and uses the result unchecked, so renaming
    // it here would break that popup.
    Sprite& dim = Sheet(e, t, "Dim", kDimColor, depth);
    dim.takesEvents = true;
    return dim;
}

// The button is also the popup's default button, so Return closes the popup. The caller passes the
// closing call because popups differ in it: the credits use ClosePup, the others here
// ClosePupTPTS.
Button& CloseButton(Engine& e, Transform& t, float y, int depth, std::function<void()> close) {
    Button& b = ClickButton(e, t, "CloseButton", {0, y}, "Common_Close", depth, std::move(close),
                            {240, 86});
    b.gameObject().AddComponent<DefaultButton>();
    return b;
}

// A keyed text of several lines.
Label& Paragraph(Engine& e, Transform& t, const char* name, Vector2 at, Vector2 box, float size,
                 const char* key, int depth) {
    Label& text = TextBox(e, t, name, at, box, size, kWhite, depth);
    text.SetOutline(kDark, 2);
    return Localize(text, key);
}

// A popup of `size` with its board and its title at the top, drawn at `depth`. Without a
// backdrop it has a dim sheet of its own.
template <class P>
P& Framed(Engine& e, Transform& root, const char* name, popupEnum kind, int depth, Vector2 size,
          const char* title, const PopupBackdrop& backdrop = {}) {
    auto& pup = Dialog<P>(e, root, name, kind, depth, kPopupAway, backdrop);
    Transform& t = pup.transform();
    // A default PopupBackdrop has no slide. The level-up popup, the language popup and the credits
    // come this way and get their own sheet.
    if (!backdrop.slide) Dim(e, t, depth);
    Board(e, t, size, depth);
    // The title sits 60 units under the board's top edge whatever the size: on the player's card,
    // 760 high, that is y = 320.
    Caption(e, t, "Title", title, {0, size.y / 2 - 60}, {size.x - 60, 62}, 44, depth + 1);
    return pup;
}

// Builds the card row by row, handing the value labels to the controller in row order, then lays
// the tap area that opens it over the header.
void BuildUserInfo(Engine& e, Transform& root, Transform& header, const PopupBackdrop& backdrop) {
    auto& pup = Framed<UserInfoPupControl>(e, root, "UserInfoPup", popupEnum::UserInfo, kPopupDepth,
                                           kUserInfoSize, "UserInfo_Title", backdrop);
    Transform& t = pup.transform();
    const int d = kPopupDepth + 1;
    pup.cookieImg = &Picture(e, t, "Cookie", {0, 195}, {120, 120}, "Cookie_01", kWhite, d);
    struct Row {
        const char* name;
        const char* key;
    };
    // The position in this table is also the index into UserInfos, and index 2 is drawn as a bar
    // below. Moving a row means changing the controller's order and that test too.
    constexpr std::array<Row, 6> kRows{{{"Name", "UserInfo_Name"},
                                        {"Level", "UserInfo_Level"},
                                        {"Exp", "UserInfo_Exp"},
                                        {"CookieScore", "UserInfo_CookieScore"},
                                        {"GoldBonus", "UserInfo_GoldBonus"},
                                        {"DamageDown", "UserInfo_DamageDown"}}};
    for (size_t i = 0; i < kRows.size(); ++i) {
        // Rows go down in steps of 58: the first is at 80, the last at -210, clear of the close
        // button at -310.
        const float y = 80 - 58 * static_cast<float>(i);
        Caption(e, t, kRows[i].name, kRows[i].key, {kCaptionX, y}, kCaptionBox, 30, d);
        const std::string value = std::string(kRows[i].name) + "Value";
        if (i == 2) {
            // The experience reads on its bar.
            Sprite& back = Picture(e, t, "ExpBar", {kValueX, y}, {kValueBox.x, 38}, "Sprite_Bar",
                                   {0, 0, 0, 0.45f}, d);
            back.type = SpriteType::Sliced;
            // The fill is 222 by 30 inside a bar of 230 by 38, which leaves a rim of 4 units
            // around it. As a Filled sprite it is cut off at the bar's value rather than squeezed.
            Sprite& fill = Picture(e, back.transform(), "Fill", {}, {kValueBox.x - 8, 30},
                                   "Sprite_Bar", kExpColor, d + 1);
            fill.type = SpriteType::Filled;
            ProgressBar& bar = back.gameObject().AddComponent<ProgressBar>();
            bar.foreground = &fill;
            pup.UserEXPBar = &bar;
            // The label hangs on the bar so that it stays centred on it, and is drawn at d + 2
            // because the fill already takes d + 1.
            Label& exp = Text(e, back.transform(), value.c_str(), {}, 24);
            exp.SetSize(kValueBox.x - 12, 34);
            Depth(exp, d + 2);
            // The experience label still takes its slot in UserInfos, so the indices after it
            // hold; the continue then skips the plain value label.
            pup.UserInfos[i] = &exp;
            continue;
        }
        pup.UserInfos[i] = &Value(e, t, value.c_str(), {kValueX, y}, kValueBox, 30, d);
    }
    CloseButton(e, t, -kUserInfoSize.y / 2 + 70, d, [&pup] { pup.ClosePupTPTS(); });

    // The header's level, name and experience open the card.
    Sprite& tap =
        ButtonPicture(e, header, "ProfileButton", kProfileTapAt, kProfileTapSize, "Sprite_White");
    // Zero alpha makes the sprite invisible while it still takes taps; switching the object off
    // instead would lose the tap area.
    tap.color = {1, 1, 1, 0};
    // Depth 15 puts it over the header at 10 but under the backdrop at 20, so an open popup covers
    // it.
    tap.depth = kBarDepth + 5;
    tap.gameObject().AddComponent<Button>().onClick.push_back([&pup] { pup.CallPupTPTS(); });
}

// One column of the level-up popup: a level's cookie and what the level gives.
void LevelColumn(Engine& e, Transform& t, UserLevelUpPupControl& pup, int column, float x, int d) {
    const char* heading = column == 0 ? "LevelUp_Now" : "LevelUp_Next";
    Caption(e, t, column == 0 ? "NowCaption" : "NextCaption", heading, {x, 65}, {200, 40}, 30, d);
    const std::string side = column == 0 ? "Now" : "Next";
    pup.cookieImg[static_cast<size_t>(column)] =
        &Picture(e, t, side + "Cookie", {x, -5}, {90, 90}, "Cookie_01", kWhite, d);
    // LevelInfos is one flat array: slot 0 is the new level, 1 to 3 the current column and 4 to 6
    // the next one. The last row of the next column is 1 + 3 * 1 + 2 = 6.
    for (int row = 0; row < 3; ++row) {
        const std::string name = side + std::to_string(row + 1);
        pup.LevelInfos[static_cast<size_t>(1 + 3 * column + row)] = &Value(
            e, t, name.c_str(), {x, -85 - 50.0f * static_cast<float>(row)}, {190, 40}, 30, d);
    }
}

// Takes no backdrop, so Framed gives it a dim sheet, and that sheet becomes its close button. No
// button here opens the popup; it is reached through ui.LevelupPup.
void BuildLevelUp(Engine& e, Transform& root, UIManager& ui) {
    auto& pup = Framed<UserLevelUpPupControl>(e, root, "LevelUpPup", popupEnum::UserLevelUp,
                                              kLevelUpDepth, kLevelUpSize, "LevelUp_Title");
    Transform& t = pup.transform();
    const int d = kLevelUpDepth + 1;
    // A tap anywhere closes it, once it may close.
    GameObject& dim = t.Find("Dim")->gameObject();
    // The rename has to follow the lookup above, which still uses the name Framed gave the sheet.
    dim.name = "TapToClose";
    dim.AddComponent<Button>().onClick.push_back([&pup] { pup.ClosePupTPTS(); });
    dim.AddComponent<DefaultButton>();
    Picture(e, t, "Burst", {0, 190}, {200, 200}, "Sprite_Burst", kBurstColor, d);
    Caption(e, t, "LevelCaption", "Lobby_Level", {0, 245}, {120, 34}, 26, d + 1);
    Label& level = Text(e, t, "NewLevel", {0, 185}, 72, "2");
    level.SetSize(170, 90);
    Depth(level, d + 1);
    // The "2" is just a starting text; the controller writes the reached level through this slot.
    pup.LevelInfos[0] = &level;
    LevelColumn(e, t, pup, 0, -170, d);
    LevelColumn(e, t, pup, 1, 170, d);
    // What each row of the columns is, in the middle.
    constexpr std::array<const char*, 3> kRowIcons{"Icon_Cookie", "Icon_Gold", "Icon_HpH"};
    // The icons repeat the row formula of LevelColumn, -85 less 50 a row, so change the two
    // together or the icons drift off their values. Their order must also match what the
    // controller puts in the rows.
    for (size_t row = 0; row < kRowIcons.size(); ++row)
        Picture(e, t, "RowIcon" + std::to_string(row + 1),
                {0, -85 - 50.0f * static_cast<float>(row)}, {44, 44}, kRowIcons[row], kWhite, d);
    Caption(e, t, "RewardCaption", "LevelUp_Reward", {-120, -260}, {200, 44}, 30, d);
    Picture(e, t, "RewardGold", {20, -260}, {50, 50}, "Icon_Gold", kWhite, d);
    pup.levelUpReward = &Value(e, t, "Reward", {150, -260}, {180, 44}, 34, d);
    Caption(e, t, "TapClose", "LevelUp_TapClose", {0, -335}, {520, 36}, 24, d);
    ui.LevelupPup = &pup;
}

// A switch of the options: its icon, its caption and the toggle that reads on or off.
Toggle& Switch(Engine& e, Transform& t, OptionPupControl& pup, size_t which, const char* icon,
               const char* key, float y, int d) {
    // Anything but kMusic is named "Effects", so a third switch would need a name of its own or
    // share that one.
    const char* name = which == OptionPupControl::kMusic ? "Music" : "Effects";
    Picture(e, t, std::string(name) + "Icon", {-220, y}, {64, 64}, icon, kWhite, d);
    Caption(e, t, name, key, {-50, y}, {240, 44}, 32, d);
    const std::string switchName = std::string(name) + "Switch";
    Sprite& face = ButtonPicture(e, t, switchName.c_str(), {180, y}, {170, 72}, "Sprite_Button");
    face.type = SpriteType::Sliced;
    // The face wears the off colour for good. The "On" sprite has the same size and is drawn one
    // depth higher, so showing or hiding it is what changes the switch's colour.
    face.color = kSwitchOff;
    face.depth = d;
    Toggle& toggle = face.gameObject().AddComponent<Toggle>();
    Sprite& on =
        Picture(e, face.transform(), "On", {}, {170, 72}, "Sprite_Button", kSwitchOn, d + 1);
    on.type = SpriteType::Sliced;
    toggle.activeSprite = &on;
    // The state label is drawn over both sprites and starts out as "on"; the controller corrects
    // it from ToggleTxts and ToggleTxtColors.
    Label& state = KeyText(e, face.transform(), "State", {}, 30, "Option_On");
    state.SetSize(150, 56);
    Depth(state, d + 2);
    // The toggle and its label share the index `which`, so the controller can go from one to the
    // other.
    pup.MyToggles[which] = &toggle;
    pup.ToggleLabels[which] = &state;
    return toggle;
}

// An entry of the options that opens something: its icon and a button.
void Entry(Engine& e, Transform& t, const char* name, const char* icon, const char* key, float y,
           int d, std::function<void()> click) {
    Picture(e, t, std::string(name) + "Icon", {-220, y}, {64, 64}, icon, kWhite, d);
    ClickButton(e, t, name, {60, y}, key, d, std::move(click), {360, 86});
}

// A popup over the options, drawn without the backdrop.
template <class P>
P& OverOptions(Engine& e, Transform& root, const char* name, popupEnum kind,
               OptionPupControl& options, Vector2 size, const char* title) {
    // With no backdrop passed on, Framed adds a dim sheet at depth 40, which covers the open
    // options popup at 30 and keeps taps from reaching it.
    auto& pup = Framed<P>(e, root, name, kind, kOverOptionsDepth, size, title);
    pup.myParent = &options;
    return pup;
}

// Builds one toggle for each supported language; the controller gets the toggles and the language
// names as two lists with matching indices.
LanguageSelectPupControl& BuildLanguage(Engine& e, Transform& root, OptionPupControl& options) {
    auto& pup =
        OverOptions<LanguageSelectPupControl>(e, root, "LanguagePup", popupEnum::LanguageSelect,
                                              options, kLanguageSize, "Language_Title");
    Transform& t = pup.transform();
    const int d = kOverOptionsDepth + 1;
    // Must follow the order of Localization::kLanguages, as the loop reads both with the same
    // index. A language added there without a key here compiles but leaves a null key at the end
    // of the array.
    constexpr std::array<const char*, Localization::kLanguageCount> kNameKeys{
        "Language_Korean", "Language_English", "Language_Japanese", "Language_Chinese",
        "Language_Russian"};
    for (size_t i = 0; i < Localization::kLanguages.size(); ++i) {
        const std::string name(Localization::kLanguages[i]);
        // The five buttons run from 220 down to -180, and the close button is at -320. A sixth at
        // -280 would overlap it, so the board would have to grow.
        const float y = 220 - 100 * static_cast<float>(i);
        Sprite& face = ButtonFace(e, t, name.c_str(), {0, y}, {380, 84});
        face.color = kSwitchOff;
        face.depth = d;
        Toggle& toggle = face.gameObject().AddComponent<Toggle>();
        toggle.group = kLanguageGroup;
        Sprite& on =
            Picture(e, face.transform(), "On", {}, {380, 84}, "Sprite_Button", kButtonColor, d + 1);
        on.type = SpriteType::Sliced;
        toggle.activeSprite = &on;
        // ClickLangBtn is not told which toggle changed, so the choice has to be read from
        // mySelectLangs.
        toggle.onChange.push_back([&pup] { pup.ClickLangBtn(); });
        Caption(e, face.transform(), "Caption", kNameKeys[i], {}, {340, 60}, 34, d + 2);
        // Both lists are filled in the same pass; skipping one of them for a language would pair
        // later toggles with the wrong name.
        pup.mySelectLangs.push_back(&toggle);
        pup.myLangTxts.push_back(name);
    }
    CloseButton(e, t, -kLanguageSize.y / 2 + 80, d, [&pup] { pup.ClosePupTPTS(); });
    return pup;
}

CreditPupCoontrol& BuildCredits(Engine& e, Transform& root, OptionPupControl& options) {
    auto& pup = OverOptions<CreditPupCoontrol>(e, root, "CreditPup", popupEnum::Credit, options,
                                               kCreditsSize, "Credit_Title");
    Transform& t = pup.transform();
    const int d = kOverOptionsDepth + 1;
    // The roll rises from under the clip region and stops in its middle.
    GameObject& window = Object(e, "Roll", &t, {0, kCreditsClipY, 0});
    // The clip region reaches from -270 to 330 on the board, which keeps the rolling text off the
    // title above and the close button below. The text must stay a child of this panel to be
    // clipped.
    Panel& clip = window.AddComponent<Panel>();
    clip.depth = d;
    clip.clipping = Clipping::SoftClip;
    clip.SetClipRegion({}, kCreditsClip);
    // The edges fade over 24 units at the top and bottom, where the text passes, and not at the
    // sides.
    clip.clipSoftness = {0, 24};
    Label& text =
        Paragraph(e, window.transform(), "CreditText", {}, kCreditsText, 32, "Credit_Text", d);
    text.spacingY = 6;
    // Half the region plus half the text: -(600 + 420) / 2 = -510. There the text's top edge, 210
    // higher, just meets the region's lower edge at -300, so nothing shows at the start.
    const float below = -(kCreditsClip.y + kCreditsText.y) / 2;
    text.transform().localPosition = {0, below, 0};
    auto& roll =
        HeldTween<TweenPosition>(text.gameObject(), {0, below, 0}, {0, 0, 0}, kCreditsSeconds);
    // Linear keeps the pace even for reading: 510 units in 6 seconds, 85 a second.
    roll.method = TweenMethod::Linear;
    // Tells the controller that the text has come to rest in the middle.
    roll.AddOnFinished([&pup] { pup.SetEnd(); });
    pup.myCreaditTP = &roll;
    CloseButton(e, t, -kCreditsSize.y / 2 + 70, d, [&pup] { pup.ClosePup(); });
    return pup;
}

// Builds the switches first, then the popups the entries open, because the entries' click handlers
// need those popups to exist.
void BuildOptions(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    auto& pup = Framed<OptionPupControl>(e, root, "OptionPup", popupEnum::Option, kPopupDepth,
                                         kOptionsSize2, "Option_Title", backdrop);
    Transform& t = pup.transform();
    const int d = kPopupDepth + 1;
    // Index 0 is on and index 1 off, here and in the outline colours on the next line.
    pup.ToggleTxts = {"Option_On", "Option_Off"};
    pup.ToggleTxtColors = kSwitchOutlines;
    Switch(e, t, pup, OptionPupControl::kMusic, "Icon_Music", "Option_Music", 200, d)
        .onChange.push_back([&pup] { pup.ClickBGMToggle(); });
    Switch(e, t, pup, OptionPupControl::kEffects, "Icon_Effects", "Option_Effects", 100, d)
        .onChange.push_back([&pup] { pup.ClickEffectToggle(); });
    // Both get the options popup as their myParent, so it has to exist before them.
    LanguageSelectPupControl& language = BuildLanguage(e, root, pup);
    CreditPupCoontrol& credits = BuildCredits(e, root, pup);
    // The handler captures the popup itself through the reference, not the local name, so it stays
    // valid after this function returns, for as long as the popup lives.
    Entry(e, t, "LanguageButton", "Icon_Language", "Option_Language", -10, d,
          [&language] { language.CallPupTPTS(); });
    // The credits open with CallPup and close with ClosePup, unlike the other popups here, which
    // use the TPTS pair; keep the two calls matched.
    Entry(e, t, "CreditsButton", "Icon_Credits", "Option_Credits", -110, d,
          [&credits] { credits.CallPup(); });
    Entry(e, t, "CommunityButton", "Icon_Community", "Option_Community", -210, d,
          [&pup] { pup.CallSocialPage(); });
    SettingsPupControl& settings = BuildSettings(e, root, pup);
    Entry(e, t, "SettingsButton", "Btn_Options", "Option_Settings", -310, d,
          [&settings] { settings.CallPupTPTS(); });
    CloseButton(e, t, -kOptionsSize2.y / 2 + 60, d, [&pup] { pup.ClosePupTPTS(); });
    // The gear in the home view reads this pointer when it is tapped.
    ui.optionPup = &pup;
}

// No button here opens the request; it is reached through ui.RateAppPup. Return answers Yes, and
// Later simply closes the popup.
void BuildRateApp(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    auto& pup = Framed<RateAppPupControl>(e, root, "RateAppPup", popupEnum::AppRate, kPopupDepth,
                                          kRateSize, "RateApp_Title", backdrop);
    Transform& t = pup.transform();
    const int d = kPopupDepth + 1;
    Paragraph(e, t, "Text", {0, 40}, {530, 200}, 32, "RateApp_Text", d);
    Button& yes = ClickButton(e, t, "RateYesButton", {-140, -180}, "RateApp_Yes", d,
                              [&pup] { pup.RateYesBtnClick(); }, {240, 90});
    yes.gameObject().AddComponent<DefaultButton>();
    ClickButton(e, t, "RateLaterButton", {140, -180}, "RateApp_Later", d,
                [&pup] { pup.ClosePupTPTS(); }, {240, 90});
    ui.RateAppPup = &pup;
}

// A note of a title and a text, closed with the base closing.
template <class P>
P& InfoNote(Engine& e, Transform& root, const char* name, popupEnum kind, const char* title,
            const char* body, const PopupBackdrop& backdrop) {
    // The notes share one look and differ in controller type, kind and text keys. The caller gets
    // the controller back because its info button has to open it.
    auto& pup = Framed<P>(e, root, name, kind, kPopupDepth, kInfoSize, title, backdrop);
    Transform& t = pup.transform();
    const int d = kPopupDepth + 1;
    Paragraph(e, t, "Text", {0, 20}, {530, 300}, 30, body, d);
    CloseButton(e, t, -kInfoSize.y / 2 + 80, d, [&pup] { pup.ClosePupTPTS(); });
    return pup;
}

} // namespace

// The header and views are looked up by name before anything is built, so a wrong build order
// throws without leaving half of these popups behind.
void BuildProfilePopups(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    Transform* header = root.Find("Header");
    Transform* views = root.Find("Views");
    Transform* home = views ? views->Find("HomeView") : nullptr;
    Transform* keys = views ? views->Find("KeyBoxView") : nullptr;
    // A missing "Views" needs no test of its own, since home and keys are then null as well.
    if (!header || !home || !keys)
        throw std::logic_error("the profile entries need the header and the views built first");

    BuildUserInfo(e, root, *header, backdrop);
    BuildOptions(e, root, ui, backdrop);
    BuildRateApp(e, root, ui, backdrop);
    auto& keyInfo = InfoNote<KeyInfoPupControl>(e, root, "KeyInfoPup", popupEnum::keyInfo,
                                                "KeyInfo_Title", "KeyInfo_Text", backdrop);
    auto& rescueInfo =
        InfoNote<RescueInfoPupControl>(e, root, "RescueInfoPup", popupEnum::CatRescueInfo,
                                       "RescueInfo_Title", "RescueInfo_Text", backdrop);
    // The level-up popup gets no backdrop because it can open over another popup that is already
    // using the shared one.
    BuildLevelUp(e, root, ui);

    // The gear is a child of the home view and moves with it. Depth 3 draws it over the view's
    // content and under the bars.
    Sprite& gear = ButtonPicture(e, *home, "OptionsButton", kOptionsAt,
                                 {kOptionsSize, kOptionsSize}, "Btn_Options");
    gear.depth = kContentDepth + 1;
    // The popup is looked up through ui at the tap, not captured, so ui must outlive the button
    // and optionPup must be set by then; BuildOptions above does that.
    gear.gameObject().AddComponent<Button>().onClick.push_back(
        [&ui] { ui.optionPup->CallPupTPTS(); });
    // The button reuses the note's title as its caption, so one key serves both. At -150 and 150
    // with a width of 280, the two info buttons leave a gap of 20 between them.
    ClickButton(
        e, *keys, "KeyInfoButton", {-150, kInfoButtonsY}, "KeyInfo_Title", kContentDepth + 1,
        [&keyInfo] { keyInfo.CallPupTPTS(); }, kInfoButtonSize);
    ClickButton(
        e, *keys, "RescueInfoButton", {150, kInfoButtonsY}, "RescueInfo_Title", kContentDepth + 1,
        [&rescueInfo] { rescueInfo.CallPupTPTS(); }, kInfoButtonSize);
}

} // namespace pawvane::lobby_scene
