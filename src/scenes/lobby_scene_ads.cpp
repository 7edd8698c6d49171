// The rewarded video's screen: a dark sheet over the whole lobby (it takes every press, so
// nothing under it can be used while the clip plays), the clip's card with a running cat, the
// countdown to the reward and the close button. Hidden until our ad service plays a clip.
#include "lobby/rewarded_video_screen.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace pawvane::lobby_scene {

using namespace scene_widgets;

namespace {

constexpr int kAdDepth = kPopupDepth + 60; // over the popups, under the loading cover
constexpr Color kAdSheet{0.02f, 0.03f, 0.08f, 0.94f};
constexpr Color kClipColor{0.99f, 0.86f, 0.52f, 1};
constexpr Vector2 kClipSize{560, 420};
constexpr Color kClipText{0.32f, 0.18f, 0.08f, 1};
constexpr Vector2 kTitleAt{0, 150};
constexpr Vector2 kTitleBox{520, 70};
constexpr float kCatY = -20;
constexpr float kCatSize = 200;
constexpr Vector2 kCountdownAt{0, -270};
constexpr Vector2 kCountdownBox{560, 56};
constexpr Vector2 kCloseAt{0, -390};

} // namespace

void BuildRewardedVideoScreen(Engine& e, Transform& root, UIManager& ui) {
    GameObject& screenObject = Object(e, "RewardedVideoScreen", &root);
    auto& screen = screenObject.AddComponent<RewardedVideoScreen>();
    GameObject& panel = Object(e, "RewardedVideoPanel", &screenObject.transform());
    panel.AddComponent<Panel>().depth = kAdDepth;
    Transform& t = panel.transform();
    // Depths inside the screen's panel: the sheet, the card, what is on the card.
    Sheet(e, t, "RewardedVideoSheet", kAdSheet, 0).takesEvents = true;
    Picture(e, t, "RewardedVideoClip", {}, kClipSize, "Sprite_White", kClipColor, 1);
    Localize(TextBox(e, t, "RewardedVideoTitle", kTitleAt, kTitleBox, 36, kClipText, 2),
             "AdClip_Title");
    Sprite& cat = Picture(e, t, "RewardedVideoCat", {0, kCatY}, {kCatSize, kCatSize},
                          "Sprite_Cat01", kWhite, 2);
    Label& countdown = TextBox(e, t, "RewardedVideoCountdown", kCountdownAt, kCountdownBox, 34);
    ClickButton(e, t, "RewardedVideoClose", kCloseAt, "AdClip_Close", 1,
                [&screen] { screen.CloseClip(); });
    screen.panel = &panel;
    screen.runner = &cat.transform();
    screen.countdown = &countdown;
    panel.SetActive(false);
    ui.rewardedVideo = &screen;
}

} // namespace pawvane::lobby_scene
