// The boot's screen: the logo of the player's language, the caption and the bar of the loading,
// a loading tip, the first-run story, and the two dialogs (nickname, update notice) on a shared
// dim backdrop — under one UI root, wired to the boot controller.
#include "online/nick_setting_pup_control.h"
#include "online/preload_tip_control.h"
#include "online/preloader_manger.h"
#include "online/story_on_press.h"
#include "online/story_player.h"
#include "online/update_notice_pup_control.h"
#include "platform/engine.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text_input.h"
#include "platform/ui/texture.h"
#include "platform/ui/ui_root.h"
#include "pre_load_scene.h"
#include "scene_widgets.h"

#include <functional>
#include <string>

namespace pawvane::pre_load {

namespace {

using scene_widgets::kScreenH;
using scene_widgets::kScreenW;
using scene_widgets::kWhite;
using scene_widgets::Localize;
using scene_widgets::Picture;
using scene_widgets::TextBox;

constexpr Color kInk{0.22f, 0.16f, 0.12f, 1};
constexpr Color kPeach{0.99f, 0.85f, 0.68f, 1};
constexpr Color kButton{0.95f, 0.52f, 0.22f, 1};
constexpr Color kNight{0.10f, 0.12f, 0.24f, 1};
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kBarFill{0.96f, 0.62f, 0.24f, 1};
// Draw order: the screen, the story over it, the backdrop, the dialogs.
constexpr int kStoryDepth = 10;
constexpr int kBackdropDepth = 20;
constexpr int kDialogDepth = 30;
// Closed dialogs wait below the screen; they slide up to its centre.
constexpr Vector3 kDialogAway{0, -kScreenH - 200, 0};
constexpr Vector3 kBackdropAway{0, kScreenH + 200, 0};
constexpr Vector2 kLogoSize{560, 300};
constexpr Vector2 kButtonSize{260, 84};

GameObject& Object(Engine& e, std::string name, Transform& parent, Vector2 at = {}) {
    return scene_widgets::Object(e, std::move(name), &parent, {at.x, at.y, 0});
}

// A label that shows the text of a localization key, in the boot's ink unless told otherwise.
Label& KeyLabel(Engine& e, Transform& parent, std::string name, Vector2 at, Vector2 size,
                float fontSize, const char* key, Color color = kInk, int depth = 1) {
    return Localize(TextBox(e, parent, std::move(name), at, size, fontSize, color, depth), key);
}

// A button with a localized caption: white text outlined in ink, so it reads on the warm face.
Button& CaptionButton(Engine& e, Transform& parent, const char* name, Vector2 at, Vector2 size,
                      int depth, const char* key, std::function<void()> click) {
    Button& b = scene_widgets::ClickButton(e, parent, name, at, key, depth, std::move(click), size);
    if (Sprite* face = b.gameObject().GetComponent<Sprite>()) face->color = kButton;
    if (Label* caption = b.gameObject().GetComponentInChildren<Label>()) {
        caption->fontSize = 30;
        caption->SetOutline(kInk, 2);
    }
    return b;
}

// A dialog of the boot: a white window with its shadow that slides up from below the screen and
// scales in.
template <class P>
P& Dialog(Engine& e, Transform& root, std::string name, popupEnum kind, Vector2 size) {
    P& popup = scene_widgets::Dialog<P>(e, root, std::move(name), kind, kDialogDepth, kDialogAway);
    Picture(e, popup.transform(), "Shadow", {6, -8}, size, "Sprite_Panel", {0, 0, 0, 0.25f},
            kDialogDepth);
    Picture(e, popup.transform(), "Window", {}, size, "Sprite_Panel", kWhite, kDialogDepth);
    return popup;
}

NickSettingPupControl& BuildNickDialog(Engine& e, Transform& root, PreloaderManger& boot) {
    auto& pup = Dialog<NickSettingPupControl>(e, root, "NickSettingPup", popupEnum::NickSetting,
                                              {620, 460});
    pup.preload = &boot;
    Transform& t = pup.transform();
    KeyLabel(e, t, "Title", {0, 140}, {560, 60}, 40, "Nick_Title", kInk, kDialogDepth + 1);

    Sprite& field =
        Picture(e, t, "NickInput", {0, 20}, {500, 86}, "Sprite_Frame", kPeach, kDialogDepth + 1);
    field.takesEvents = true;
    Label& typed =
        TextBox(e, field.transform(), "Value", {}, {470, 70}, 38, kInk, kDialogDepth + 2);
    TextInput& input = field.gameObject().AddComponent<TextInput>();
    input.label = &typed;
    input.characterLimit = kNickCharacterLimit;
    pup.NickData = &input;
    input.onSubmit.push_back([&pup] { pup.SetNickNameAndGameStart(); });
    // The placeholder is a text of the language table, so it is a label of its own, shown
    // while nothing is typed.
    Label& hint = KeyLabel(e, field.transform(), "Placeholder", {}, {470, 60}, 30,
                           "Nick_Placeholder", {0.6f, 0.55f, 0.5f, 1}, kDialogDepth + 2);
    input.onChange.push_back(
        [&input, &hint] { hint.gameObject().SetActive(input.value().empty()); });

    CaptionButton(e, t, "ConfirmButton", {0, -135}, kButtonSize, kDialogDepth + 2, "Nick_Confirm",
                  [&pup] { pup.SetNickNameAndGameStart(); })
        .gameObject()
        .AddComponent<DefaultButton>();
    return pup;
}

UpdateNoticePupControl& BuildUpdateNotice(Engine& e, Transform& root, TweenPosition& backdrop) {
    // A notice with the backdrop that no tap on the backdrop closes: the boot ends here.
    auto& pup =
        Dialog<UpdateNoticePupControl>(e, root, "UpdateNoticePup", popupEnum::Common, {620, 420});
    pup.BackBG = &backdrop;
    Transform& t = pup.transform();
    KeyLabel(e, t, "Title", {0, 140}, {560, 60}, 40, "Update_Title", kInk, kDialogDepth + 1);
    KeyLabel(e, t, "Text", {0, 40}, {560, 110}, 28, "Update_Text", kInk, kDialogDepth + 1);
    CaptionButton(e, t, "UpdateButton", {0, -120}, kButtonSize, kDialogDepth + 2, "Update_Button",
                  [&pup] { pup.UpdateBtnClick(); })
        .gameObject()
        .AddComponent<DefaultButton>();
    return pup;
}

// The first-run story: panels of text over a night sky, one after another; holding the view
// plays it faster.
GameObject& BuildStory(Engine& e, Transform& root) {
    Sprite& sky =
        Picture(e, root, "PreStory", {}, {kScreenW, kScreenH}, "Sprite_White", kNight, kStoryDepth);
    sky.takesEvents = true;
    GameObject& story = sky.gameObject();
    story.AddComponent<Panel>().depth = kStoryDepth;
    story.AddComponent<StoryOnPress>().speedUp = kStorySpeedUp;
    StoryPlayer& player = story.AddComponent<StoryPlayer>();
    player.panelSeconds = kStoryPanelSeconds;
    auto panel = [&](int i, const char* key) {
        GameObject& p = Object(e, "StoryPanel_" + std::to_string(i), story.transform());
        Picture(e, p.transform(), "Moon", {0, 260}, {180, 180}, "Sprite_Circle",
                {1, 0.93f, 0.7f, 1}, kStoryDepth + 1);
        p.SetActive(false);
        player.panels.push_back(&p);
        KeyLabel(e, p.transform(), "Text", {0, -40}, {640, 260}, 38, key, kWhite, kStoryDepth + 2);
    };
    panel(0, "Story_1");
    panel(1, "Story_2");
    panel(2, "Story_3");
    panel(3, "Story_4");
    KeyLabel(e, story.transform(), "HoldHint", {0, -420}, {640, 44}, 24, "Story_Hold",
             {0.8f, 0.8f, 0.9f, 1}, kStoryDepth + 2);
    CaptionButton(e, story.transform(), "SkipButton", {240, -540}, {200, 70}, kStoryDepth + 2,
                  "Story_Skip",
                  [] {
                      PreloaderManger::WithBoot("the story's skip",
                                                [](PreloaderManger& boot) { boot.CallPreLoad(); });
                  })
        .gameObject()
        .AddComponent<DefaultButton>();
    story.SetActive(false);
    return story;
}

ProgressBar& BuildPreloadBar(Engine& e, Transform& root) {
    Sprite& back = Picture(e, root, "PreloadBar", {0, -470}, {520, 30}, "Sprite_Bar",
                           {0.55f, 0.45f, 0.38f, 1}, 1);
    Sprite& fill = Picture(e, back.transform(), "Fill", {}, {508, 20}, "Sprite_Bar", kBarFill, 2);
    fill.type = SpriteType::Filled;
    ProgressBar& bar = back.gameObject().AddComponent<ProgressBar>();
    bar.foreground = &fill;
    bar.SetValue(0);
    back.gameObject().SetActive(false);
    return bar;
}

void BuildTips(Engine& e, Transform& root) {
    GameObject& o = Object(e, "LoadingTips", root, {0, -540});
    PreloadTipControl& tips = o.AddComponent<PreloadTipControl>();
    auto tip = [&](std::vector<GameObject*>& list, const char* name, const char* key) {
        list.push_back(&KeyLabel(e, o.transform(), name, {}, {640, 90}, 28, key).gameObject());
    };
    tip(tips.LobbyTipObjs, "LobbyTip_1", "Tip_Lobby_1");
    tip(tips.LobbyTipObjs, "LobbyTip_2", "Tip_Lobby_2");
    tip(tips.LobbyTipObjs, "LobbyTip_3", "Tip_Lobby_3");
    tip(tips.LobbyTipObjs, "LobbyTip_4", "Tip_Lobby_4");
    tip(tips.LobbyTipObjs, "LobbyTip_5", "Tip_Lobby_5");
    tip(tips.IngameTipObjs, "IngameTip_1", "Tip_Ingame_1");
    tip(tips.IngameTipObjs, "IngameTip_2", "Tip_Ingame_2");
    tip(tips.IngameTipObjs, "IngameTip_3", "Tip_Ingame_3");
    tip(tips.IngameTipObjs, "IngameTip_4", "Tip_Ingame_4");
    tip(tips.IngameTipObjs, "IngameTip_5", "Tip_Ingame_5");
    tips.ResetTipObj(); // the control shows one when it wakes
}

Texture& Logo(Engine& e, Transform& root, const char* name) {
    Texture& t = Object(e, name, root, {0, 260}).AddComponent<Texture>();
    t.textureName = name;
    t.pixelSize = kLogoSize;
    t.SetSize(kLogoSize.x, kLogoSize.y);
    t.depth = 1;
    t.gameObject().SetActive(false);
    return t;
}

} // namespace

void BuildPreLoadView(Engine& e) {
    GameObject& rootObject = e.CreateObject("UI Root");
    rootObject.AddComponent<UIRoot>();
    Transform& root = rootObject.transform();
    PreloaderManger& boot = Object(e, "PreloaderManger", root).AddComponent<PreloaderManger>();
    boot.preTime = kPreloadTick;

    Picture(e, root, "Background", {}, {kScreenW, kScreenH}, "Sprite_White", kPeach);
    boot.logoImgs = {&Logo(e, root, "Logo_Korean"), &Logo(e, root, "Logo_Global")};
    Label& loading = KeyLabel(e, root, "LoadingTxt", {0, -400}, {620, 50}, 32, "Boot_Connecting");
    boot.LoadingTxt = &loading;
    loading.gameObject().SetActive(false);
    boot.preloadBar = &BuildPreloadBar(e, root);
    BuildTips(e, root);

    boot.PreStory = &BuildStory(e, root);
    // No tap on the backdrop closes the boot's dialogs: the update notice sets no target.
    TweenPosition& backdrop =
        *scene_widgets::Backdrop(e, root, kBackdropDepth, kBackdropAway, kDim).slide;
    boot.nickPup = &BuildNickDialog(e, root, boot);
    boot.updateNotice = &BuildUpdateNotice(e, root, backdrop);
}

} // namespace pawvane::pre_load
