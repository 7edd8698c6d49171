// The lobby's mission screens: the home view's two entries (cumulative and daily missions, each
// with its badge of rewards waiting) and the two popups they open, a scrolling list of mission
// rows each, the daily one with its reset countdown, and the burst a claim plays.
#include "lobby/mission_item_slot.h"
#include "lobby/mission_pup_control.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/prefab.h"
#include "platform/tween/tween_alpha.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"

#include <array>

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// Builds the two mission entries of the home view and the popups they open, both driven by one
// table, so that cumulative and daily missions share their code. A popup is assembled as a frame,
// then a scrolling list whose rows come from a prefab factory, then a burst effect that stays
// hidden until it is switched on. The row builder wires its widgets into a MissionItemSlot, which
// sets their contents later. Entries and popups meet only through the manager's myMissionViews,
// indexed like the table; the entry reads it at the moment of the tap.
constexpr Vector3 kPopupAway{0, -kScreenH - 200, 0};

// The home view's entries stand left of the lead cat, between the relay bar and the map board.
constexpr float kEntryX = -285;
// Indexed like kViews. The 165 between the entries holds a picture of 110 and its caption: the
// upper caption ends at y 116 and the lower picture begins at 95.
constexpr std::array<float, 2> kEntryY{205, 40};
constexpr float kEntrySize = 110;
constexpr Vector2 kEntryCaptionAt{0, -72};
constexpr Vector2 kEntryCaptionBox{150, 34};
constexpr Vector2 kEntryBadgeAt{40, 40};

// The popup: a board with the title (and the daily countdown) over a clipped, scrolling list.
constexpr Vector2 kBoardSize{680, 1040};
// Top to bottom the board, 520 either way from its centre, holds the title at 430 to 490, the
// countdown at 380 to 420, the list at -390 to 350 and the close button at -500 to -420. Moving or
// growing one part means checking its neighbours.
constexpr float kTitleY = 460;
constexpr float kResetTimeY = 400;
constexpr Vector2 kListAt{0, -20};
constexpr Vector2 kListView{640, 740};
constexpr float kCloseY = -460;
constexpr Vector2 kCloseSize{220, 80};
// The list scrolls in a panel of its own, drawn over the board.
constexpr int kListDepth = kPopupDepth + 2;
constexpr int kEffectDepth = kPopupDepth + 5;

// A row: the reward on the left, the text over its progress bar, the experience and the claim
// button on the right.
constexpr float kRowPitch = 150;
// Ten less than the pitch, which leaves a gap of 10 between rows; a height above the pitch would
// make them overlap. The view of 740 shows not quite five rows, as five pitches take 750.
constexpr Vector2 kRowSize{620, 140};
constexpr Vector2 kRewardAt{-258, 14};
constexpr Vector2 kRewardCountAt{-258, -42};
constexpr Vector2 kTitleAt{-22, 30};
constexpr Vector2 kTitleBox{340, 66};
constexpr Vector2 kBarAt{-22, -30};
constexpr Vector2 kBarSize{330, 30};
constexpr Vector2 kExpCaptionAt{196, 46};
constexpr Vector2 kExpAt{268, 46};
constexpr Vector2 kExpBox{64, 28};
// Covers x 162 to 302, inside the row's half width of 310 and clear of the title box, which ends
// at 148.
constexpr Vector2 kClaimAt{232, -22};
constexpr Vector2 kClaimSize{140, 64};

constexpr Color kBarBack{0, 0, 0, 0.45f};
constexpr Color kBarFill{0.45f, 0.85f, 0.4f, 1};
constexpr Color kCompleteGlow{1, 0.82f, 0.3f, 1};
constexpr Color kCompleteTitle{1, 0.9f, 0.55f, 1};
constexpr Color kClaimable{1, 1, 1, 1};
constexpr Color kClaimed{0.75f, 0.75f, 0.75f, 1};
constexpr Color kBurstColor{1, 0.85f, 0.3f, 1};
constexpr Color kBurstGlow{1, 0.75f, 0.2f, 0.85f};

// The experience burst: a gold glow with a star that swells over the list while three sparks
// rise toward the title, the whole fading out.
constexpr float kBurstSize = 300;
// Scales of kBurstSize: the glow grows from 90 to 390 across.
constexpr Vector3 kBurstFrom{0.3f, 0.3f, 1};
constexpr Vector3 kBurstTo{1.3f, 1.3f, 1};
constexpr std::array<Vector3, 3> kSparkTo{{{-180, 360, 0}, {0, 420, 0}, {180, 360, 0}}};
constexpr float kSparkSize = 70;
constexpr float kEffectSeconds = 0.8f;

// One mission screen, covering both its entry on the home view and its popup. The names and keys
// point to string literals, so the table owns nothing.
struct ViewInfo {
    const char* name;
    popupEnum kind;
    MissionType type;
    const char* titleKey;
    const char* entry;
    const char* entrySprite;
    const char* entryKey;
    int badge;
    const char* close;
};
// The order is shared with kEntryY and the manager's myMissionViews: index 0 is cumulative, index
// 1 daily. Reordering one of them alone would make an entry open the wrong popup.
constexpr std::array<ViewInfo, 2> kViews{{
    {"MissionPup", popupEnum::MissionList, MissionType::Cumulative, "Mission_Title",
     "MissionButton", "Btn_Mission", "Lobby_Missions", UIManager::kMissionBadge, "MissionClose"},
    {"DailyMissionPup", popupEnum::DailyMissionList, MissionType::Daily, "DailyMission_Title",
     "DailyMissionButton", "Btn_DailyMission", "Lobby_Daily", UIManager::kDailyBadge,
     "DailyMissionClose"},
}};

// Dereferences the lookup without a check, so the label must already carry a CustomUILocalize.
// Labels from KeyText do here; one from a bare TextBox needs the component added first, as
// RowTitle does.
CustomUILocalize& LocalizedOf(Label& label) {
    return *label.gameObject().GetComponent<CustomUILocalize>();
}

// A row's title in one of its looks: the key and the target are set on each fill.
CustomUILocalize& RowTitle(Engine& e, Transform& look, Color color, int depth) {
    // A plain text box with the localizer added by hand, since no key is known yet when the row is
    // built.
    Label& title = TextBox(e, look, "Title", kTitleAt, kTitleBox, 24, color, depth);
    title.SetOutline(kDark, 2);
    return title.gameObject().AddComponent<CustomUILocalize>();
}

// The bar hangs on the row itself, not on one of the two looks, so it stays in place when the
// looks are switched.
void BuildProgress(Engine& e, Transform& row, MissionItemSlot& slot, int d) {
    Sprite& back = Picture(e, row, "Progress", kBarAt, kBarSize, "Sprite_Bar", kBarBack, d + 1);
    back.type = SpriteType::Sliced;
    // A child of the back, 6 smaller both ways, which leaves a rim of 3 around a fill of 324 by
    // 24.
    Sprite& fill = Picture(e, back.transform(), "Fill", {}, kBarSize - Vector2{6, 6}, "Sprite_Bar",
                           kBarFill, d + 2);
    fill.type = SpriteType::Filled;
    ProgressBar& bar = back.gameObject().AddComponent<ProgressBar>();
    bar.foreground = &fill;
    slot.mProgressBar = &bar;
    Label& count =
        TextBox(e, back.transform(), "Count", {}, kBarSize - Vector2{12, 4}, 20, kWhite, d + 3);
    count.SetOutline(kDark, 1);
    slot.mProgressData = &count;
}

// The complete look: the row framed in gold, its text in gold, the claim button and its caption.
void BuildCompleteLook(Engine& e, Transform& row, MissionItemSlot& slot, int d) {
    GameObject& look = Object(e, "Complete", &row);
    // Sticks out 4 beyond the row on each side. At 148 high it still fits the pitch of 150, so the
    // frames of two neighbouring complete rows do not touch.
    Sprite& glow = Picture(e, look.transform(), "Glow", {}, kRowSize + Vector2{8, 8},
                           "Sprite_Frame", kCompleteGlow, d + 1);
    glow.type = SpriteType::Sliced;
    slot.mCTitle = &RowTitle(e, look.transform(), kCompleteTitle, d + 2);
    Sprite& face =
        ButtonPicture(e, look.transform(), "ClaimButton", kClaimAt, kClaimSize, "Btn_Claim");
    face.type = SpriteType::Sliced;
    face.depth = d + 2;
    Button& claim = face.gameObject().AddComponent<Button>();
    // Captures the slot by reference; slot and button belong to the same row, so they live and go
    // together. Since a row can be refilled, the handler asks the slot what it holds at the time
    // of the click.
    claim.onClick.push_back([&slot] { slot.GetRewardBtnClick(); });
    slot.rewardBtn = &claim;
    Label& caption = KeyText(e, face.transform(), "Caption", {}, 26, "missionState_1");
    caption.SetSize(kClaimSize.x - 16, kClaimSize.y - 14);
    caption.depth = d + 3;
    slot.rBtnLabel = &caption;
    slot.rewardBtnTxt = &LocalizedOf(caption);
    // Index 1 is the complete look, index 0 the one in progress, set in BuildRow.
    slot.missionSets[1] = &look;
}

GameObject& BuildRow(Engine& e, Transform* parent, MissionType type) {
    constexpr int d = kListDepth;
    GameObject& row = Object(e, "MissionSlot", parent);
    RowPlate(row, kRowSize, kRowColor, d);
    MissionItemSlot& slot = row.AddComponent<MissionItemSlot>();
    slot.mType = type;
    // Five icons in a fixed order, to be picked by position; a new reward kind belongs at the
    // place its index calls for.
    slot.rewardIcons = {"Icon_Gold", "Icon_Jewel", "Icon_BronzeKey", "Icon_SilverKey",
                        "Icon_GoldKey"};
    slot.rewardColors = {kClaimable, kClaimed};
    Transform& t = row.transform();
    slot.MissionBG = &AltRowBand(e, t, kRowSize, d + 1);

    slot.rImg = &Picture(e, t, "RewardIcon", kRewardAt, {64, 64}, "Icon_Gold", kWhite, d + 2);
    Label& amount = TextBox(e, t, "RewardCount", kRewardCountAt, {100, 30}, 24, kWhite, d + 2);
    amount.SetOutline(kDark, 2);
    slot.rCount = &amount;
    // Sits over the reward picture, slightly larger and one depth higher, so the check mark is
    // drawn on top.
    slot.missionRewardIcon =
        &Picture(e, t, "Claimed", kRewardAt, {70, 70}, "Sprite_Check", kWhite, d + 3);

    GameObject& inProgress = Object(e, "InProgress", &t);
    slot.mTitle = &RowTitle(e, inProgress.transform(), kWhite, d + 2);
    slot.missionSets[0] = &inProgress;
    BuildProgress(e, t, slot, d);

    Label& expCaption = KeyText(e, t, "ExpCaption", kExpCaptionAt, 20, "Mission_Exp");
    expCaption.SetSize(kExpBox.x, kExpBox.y);
    expCaption.depth = d + 2;
    Label& exp = TextBox(e, t, "Exp", kExpAt, kExpBox, 22, kBarFill, d + 2);
    exp.SetOutline(kDark, 2);
    slot.expData = &exp;

    BuildCompleteLook(e, t, slot, d);
    // Runs last, when the slot's labels, looks and button are all assigned; a call further up
    // would meet members not yet set.
    slot.initData();
    return row;
}

void BuildList(Engine& e, Transform& popup, MissionPupControl& pup, MissionType type) {
    // The factory captures the type by value because it can run after this function has returned,
    // when a reference to the parameter would dangle.
    pup.wrapper =
        &ScrollingList(e, popup, kListAt, kListView, kRowPitch, kListDepth,
                       Prefab("MissionSlot", [type](Engine& en, Transform* parent) -> GameObject& {
                           return BuildRow(en, parent, type);
                       }));
    pup.missionScrollView = pup.wrapper->scrollView;
}

void BuildExpEffect(Engine& e, Transform& popup, MissionPupControl& pup) {
    GameObject& effect = Object(e, "ExpEffect", &popup);
    Panel& panel = effect.AddComponent<Panel>();
    panel.depth = kEffectDepth;
    pup.LevelUPEffectPanel = &panel;
    TweenAlpha& fade = HeldTween<TweenAlpha>(effect, 1, 0, kEffectSeconds);
    // Fading the panel rather than single sprites takes glow, star and sparks out together.
    fade.target = &panel;
    pup.LevelUpTa = &fade;
    GameObject& particles = Object(e, "Particles", &effect.transform());
    Sprite& glow = Picture(e, particles.transform(), "Glow", {}, {kBurstSize, kBurstSize},
                           "Sprite_Soft", kBurstGlow, kEffectDepth);
    // A child of the glow, so the one scale tween swells both; the sparks are its siblings and
    // keep their size.
    Picture(e, glow.transform(), "Star", {}, {kBurstSize * 0.8f, kBurstSize * 0.8f},
            "Sprite_Sparkle", kBurstColor, kEffectDepth + 1);
    pup.LevelUpTs = &HeldTween<TweenScale>(glow.gameObject(), kBurstFrom, kBurstTo, kEffectSeconds);
    for (size_t i = 0; i < kSparkTo.size(); ++i) {
        Sprite& spark =
            Picture(e, particles.transform(), "Spark_" + std::to_string(i), {},
                    {kSparkSize, kSparkSize}, "Sprite_Sparkle", kBurstColor, kEffectDepth + 2);
        pup.LevelUpTPs.push_back(
            &HeldTween<TweenPosition>(spark.gameObject(), {}, kSparkTo[i], kEffectSeconds));
    }
    // Hidden once everything is wired. Only this child is switched off; the effect object with its
    // panel and fade stays active.
    particles.SetActive(false);
    pup.LevelUpPSObj = &particles;
}

MissionPupControl& BuildMissionPup(Engine& e, Transform& root, const ViewInfo& view,
                                   const PopupBackdrop& backdrop) {
    auto& pup =
        Dialog<MissionPupControl>(e, root, view.name, view.kind, kPopupDepth, kPopupAway, backdrop);
    // The popup and its rows must agree on the type, so both take it from the same table entry.
    pup.curMType = view.type;
    Transform& t = pup.transform();
    Board(e, t, kBoardSize, kPopupDepth);
    Label& title = KeyText(e, t, "Title", {0, kTitleY}, 44, view.titleKey);
    title.SetSize(kBoardSize.x - 80, 60);
    title.depth = kPopupDepth + 1;
    // Only the daily popup gets a countdown label; on the cumulative one missionResetTime keeps
    // its initial value.
    if (view.type == MissionType::Daily) {
        Label& reset = TextBox(e, t, "ResetTime", {0, kResetTimeY}, {kBoardSize.x - 80, 40}, 26,
                               kWhite, kPopupDepth + 1);
        reset.SetOutline(kDark, 2);
        pup.missionResetTime = &reset;
    }
    BuildList(e, t, pup, view.type);
    BuildExpEffect(e, t, pup);
    ClickButton(
        e, t, view.close, {0, kCloseY}, "Common_Close", kPopupDepth + 1,
        [&pup] { pup.ClosePupTPTS(); }, kCloseSize);
    return pup;
}

} // namespace

void BuildMissionEntries(Engine& e, Transform& view, UIManager& ui) {
    for (size_t i = 0; i < kViews.size(); ++i) {
        const ViewInfo& info = kViews[i];
        Sprite& face = ButtonPicture(e, view, info.entry, {kEntryX, kEntryY[i]},
                                     {kEntrySize, kEntrySize}, info.entrySprite);
        face.depth = kContentDepth + 1;
        // The popups are built after the views: the entry finds its popup when tapped.
        face.gameObject().AddComponent<Button>().onClick.push_back([&ui, i] {
            // With no popup stored at this index the tap does nothing. The index is captured by
            // value, as the loop variable is gone by then.
            if (MissionPupControl* pup = ui.myMissionViews[i]) pup->CallPupTPTS();
        });
        Label& caption =
            KeyText(e, face.transform(), "Caption", kEntryCaptionAt, 24, info.entryKey);
        caption.SetSize(kEntryCaptionBox.x, kEntryCaptionBox.y);
        caption.depth = kContentDepth + 2;
        Badge(e, face.transform(), ui, info.badge, kEntryBadgeAt);
    }
}

// Fills the places the entries look up, in table order. The manager keeps plain pointers to the
// popup components and does not own them through these.
void BuildMissionPopups(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    for (size_t i = 0; i < kViews.size(); ++i)
        ui.myMissionViews[i] = &BuildMissionPup(e, root, kViews[i], backdrop);
}

} // namespace pawvane::lobby_scene
