// The run's HUD: labels of every HUDEnum kind, the three bars, the speedometer, the notices, the
// skill button and banner, the trap controls, the pause popup, the backdrop, the result panel,
// the loading cover and the tutorial overlay — on one UI root, wired to the HUDManager.
#include "hud_bar_colors.h"
#include "main_scene_parts.h"
#include "platform/engine.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_alpha.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_rotation.h"
#include "platform/tween/tween_scale.h"
#include "platform/tween/tween_slider.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/key_focus_skip.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_root.h"
#include "run/char_jump.h"
#include "run/counting_bundle_set.h"
#include "run/hud_manager.h"
#include "run/in_game_label.h"
#include "run/ingame_btn.h"
#include "run/result_manager.h"
#include "run/tutorial_btn.h"
#include "run/tutorial_manager.h"
#include "shell/custom_ui_localize.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pawvane::main_scene {

namespace {

constexpr int kNoticeCount = 6;
// Draw order: the playing HUD, the backdrop, the popups, the tutorial, the cover.
constexpr int kBackdropDepth = 20;
constexpr int kPopupDepth = 30;
constexpr int kTutorialDepth = 40;
constexpr int kCoverDepth = 100;
constexpr float kPopupSlideSeconds = 0.35f;
constexpr float kTutorialTextWidth = 620, kTutorialTextHeight = 240;
constexpr Color kBarBackColor{0, 0, 0, 0.45f};
constexpr Color kDialColor{0.08f, 0.1f, 0.18f, 0.8f};

// The playing HUD's places (virtual pixels, centre origin, y up). Every widget of the run has a
// place of its own, apart from its neighbours in every language (the HUD layout render test
// checks it): the top row holds gold, score and the pause button; the bars row the health and
// key bars; the notices rise in a column on the right, clear of the combo and the key icons;
// the bottom holds the skill button, the speedometer and, in the tutorial, its skip button.
constexpr Vector2 kGoldIconAt{-320, 590};
constexpr Vector2 kGoldLabelBox{190, 50}; // left-aligned right of the icon, up to the score
constexpr float kGoldLabelLeft = -290;
constexpr Vector2 kScoreCaptionAt{0, 622};
constexpr Vector2 kScoreAt{0, 582};
constexpr Vector2 kScoreBox{180, 52};
constexpr Vector2 kPauseAt{300, 590};
constexpr float kBarsRowY = 515;
constexpr Vector2 kHealthBarAt{-170, kBarsRowY};
constexpr Vector2 kSkillBarAt{-170, 475};
constexpr Vector2 kKeyBarAt{130, kBarsRowY};
constexpr Vector2 kNextKeyAt{290, kBarsRowY};
constexpr Vector2 kComboCaptionAt{0, 450}; // above the combo itself, at (0, 390)
constexpr Vector2 kHealthWarningAt{0, 220};
constexpr Vector2 kHealthWarningBox{240, 50};
constexpr Vector3 kNoticesAt{220, 250, 0};
constexpr float kNoticeSpacing = 52; // slot i starts this much below slot i - 1
constexpr float kNoticeRise = 100;
constexpr Vector2 kDialAt{250, -510};
constexpr float kDialSize = 200;
// The needle sweeps 223 degrees (speed 0 to the end stop) centred on the top of the dial, so
// the bottom of the dial stays free for the speed and its unit.
constexpr float kNeedleRest = 111.5f;
constexpr Vector3 kSkillAreaAt{0, -500, 0};
constexpr float kSkillSize = 200;   // at 100 %; its bottom edge stays at y -600
constexpr float kSkillHintGap = 30; // from the button's top to its hint's centre
constexpr Vector2 kSkillHintBox{300, 40};
constexpr Vector3 kTrapControlsAt{0, -290, 0};
constexpr float kStruggleSize = 220;    // at 100 %, centred at x -200 and 200 of the controls
constexpr float kStruggleOuterX = 310;  // their outer edges and bottoms stay here, clear of the
constexpr float kStruggleBottom = -110; // speedometer below
constexpr float kStruggleHintGap = 50;  // from the buttons' top to their hint's centre, but no
constexpr float kStruggleHintTop = 224; // higher than this, under the notices' column
constexpr Vector2 kSkipAt{-250, -590};
constexpr Vector2 kSkipSize{180, 70};
// The result board (600 x 820, centred), top to bottom: the title, "New record!" on a record, the
// score under its caption, then captioned rows (best score, gold, gold bonus) with the caption
// left and the number right, the keys earned and the way back.
constexpr float kResultTitleY = 358;
constexpr float kResultRecordY = 289;
constexpr float kResultScoreCaptionY = 237;
constexpr float kResultScoreY = 175;
constexpr float kResultColumnX = 130;
constexpr float kResultBestY = 104;
constexpr float kResultGoldY = 47;
constexpr float kResultBonusY = -10;
constexpr float kResultKeysCaptionY = -63;
constexpr float kResultKeysY = -147;
constexpr float kResultLobbyY = -320;
constexpr Color kRecordColor{1, 0.84f, 0.3f, 1};

// The player's reach (Setting::ButtonSize, Setting::LeftHanded). The buttons played with — the
// skill button and the struggle buttons — grow from the edge they stand on, toward the track;
// the pause and the tutorial's skip keep their size, as the rows they sit in have no room to
// spare. The left-handed layout mirrors the HUD's buttons left for right, with what trades places
// with them: the pause with the gold, the skip with the speedometer. The struggle buttons stay:
// their side is their direction. The settings change in the lobby only, so the run's HUD takes
// the layout it is built with.
struct Reach {
    float scale = 1;
    bool mirrored = false;

    static Reach Of(const PlayerSettings& settings) {
        return {static_cast<float>(settings.Get(Setting::ButtonSize)) / 100.0f,
                settings.On(Setting::LeftHanded)};
    }
    Vector2 At(Vector2 place) const { return {mirrored ? -place.x : place.x, place.y}; }
};

using namespace scene_widgets;

// Builds a text widget and tags its object with the kind of value it shows. The kind is not a
// unique key: Score and Gold each appear once in the playing HUD and once on the result panel. The
// tag is returned rather than the widget, and callers reach the widget through label_, for example
// to raise its depth.
InGameLabel& HudLabel(Engine& e, Transform& parent, const char* name, Vector2 at, float size,
                      HUDEnum kind, std::string text) {
    Label& l = Text(e, parent, name, at, size, std::move(text));
    InGameLabel& h = l.gameObject().AddComponent<InGameLabel>();
    h.hudLabelState_ = kind;
    h.label_ = &l;
    return h;
}

// A bar of the HUD showing `value` (0..1) until the run first moves it.
TweenSlider& Bar(Engine& e, Transform& parent, const char* name, Vector2 at, Color fill,
                 const char* icon, float value) {
    // The container carries the ProgressBar and its glide, while the pictures are children. The
    // fill is 232 x 18 inside a back of 240 x 26, which leaves a rim of 4 units on each side.
    GameObject& o = Object(e, name, &parent, {at.x, at.y, 0});
    // The back is a sibling of the fill, not its parent: a widget's alpha passes to the widgets
    // under it, and the fill would take the back's shade.
    Sprite& back = Picture(e, o.transform(), "Back", {}, {240, 26}, "Sprite_Bar", kBarBackColor);
    back.type = SpriteType::Sliced;
    Sprite& front = Picture(e, o.transform(), "Fill", {}, {232, 18}, "Sprite_Bar", fill);
    front.depth = back.depth + 1;
    front.type = SpriteType::Filled;
    ProgressBar& bar = o.AddComponent<ProgressBar>();
    bar.foreground = &front;
    bar.SetValue(value);
    auto& glide = o.AddComponent<TweenSlider>();
    glide.target = &bar;
    // Both ends start at the shown value, so the glide rests on it whichever end it is sampled at.
    // With different ends, a bar built at 1 could jump before the run had changed anything.
    glide.from = glide.to = value;
    glide.duration = 0.25f;
    Hold(glide);
    Picture(e, o.transform(), "Icon", {-140, 0}, {36, 36}, icon);
    return glide;
}

CountingBundleSet& Notice(Engine& e, Transform& parent, int i) {
    GameObject& o = Object(e, "Notice_" + std::to_string(i), &parent);
    o.AddComponent<Panel>().SetAlpha(0);
    auto& rise = o.AddComponent<TweenPosition>();
    rise.to = {0, kNoticeRise, 0};
    rise.duration = 0.8f;
    rise.method = TweenMethod::EaseOut;
    Hold(rise);
    auto& fade = o.AddComponent<TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    fade.duration = 0.8f;
    Hold(fade);
    CountingBundleSet& n = o.AddComponent<CountingBundleSet>();
    n.sprite_ = &Picture(e, o.transform(), "Icon", {-50, 0}, {40, 40}, "Sprite_Score");
    n.label_ = &Text(e, o.transform(), "Amount", {30, 0}, 32);
    fade.AddOnFinished([&n] { n.Ending(); });
    return n;
}

// Gives the notice icons an entry of 40 x 40 in the shared default atlas when it has none. Names
// already present are left as they are, so a loaded picture keeps its own size and building the
// HUD again changes nothing. BuildHud runs this before it creates the first notice, which already
// names Sprite_Score.
void RegisterNoticeIcons() {
    SpriteAtlas& atlas = SpriteAtlas::Default();
    for (const char* icon : {"Sprite_Score", "Icon_Gold", "Icon_HpH"})
        if (!atlas.Contains(icon)) atlas.Register(icon, {40, 40});
}

void BuildControls(Engine& e, HUDManager& hud, Transform& root) {
    const Reach reach = Reach::Of(e.settings());
    Sprite& pause =
        ButtonPicture(e, root, "PauseButton", reach.At(kPauseAt), {90, 90}, "Btn_Pause");
    pause.gameObject().AddComponent<Button>().onClick.push_back([&hud] { hud.ShowPause(); });
    hud.trapSprites[0] = &pause.gameObject();
    // While the run plays the arrows are swipes: the keys reach the pause by Escape, the skill
    // by Up or Space, the struggle by the swipes. (The marks sit on the buttons' own objects,
    // which the run's state hash already covers.)
    pause.gameObject().AddComponent<KeyFocusSkip>();

    GameObject& area = Object(e, "SkillArea", &root, kSkillAreaAt);
    hud.trapSprites[1] = &area;
    // It grows upward from its bottom edge, its hint above it.
    const float skillHalf = kSkillSize / 2 * reach.scale;
    Sprite& skill =
        ButtonPicture(e, area.transform(), "SkillButton", {0, skillHalf - kSkillSize / 2},
                      {2 * skillHalf, 2 * skillHalf}, "Btn_Skill");
    skill.gameObject().AddComponent<IngameBtn>().state_ = HUDEnum::SkillStart;
    skill.gameObject().AddComponent<KeyFocusSkip>();
    KeyText(e, skill.transform(), "Hint", {0, skillHalf + kSkillHintGap}, 28, "HUD_SkillReady")
        .SetSize(kSkillHintBox.x, kSkillHintBox.y);
    skill.gameObject().SetActive(false);
    hud.skillObj = &skill.gameObject();

    // They grow inward and upward from the screen's edges and their bottoms, their hint above.
    GameObject& trap = Object(e, "TrapControls", &root, kTrapControlsAt);
    const float struggleSize = kStruggleSize * reach.scale;
    const float struggleY = kStruggleBottom + struggleSize / 2;
    for (bool left : {true, false}) {
        const float x = kStruggleOuterX - struggleSize / 2;
        Sprite& b =
            ButtonPicture(e, trap.transform(), left ? "StruggleLeft" : "StruggleRight",
                          {left ? -x : x, struggleY}, {struggleSize, struggleSize}, "Btn_Struggle");
        b.gameObject().AddComponent<CharJump>().isLeft = left;
        b.gameObject().AddComponent<KeyFocusSkip>();
    }
    const float hintY =
        std::min(kStruggleBottom + struggleSize + kStruggleHintGap, kStruggleHintTop);
    KeyText(e, trap.transform(), "Hint", {0, hintY}, 34, "HUD_TrapEscape");
    trap.SetActive(false);
    hud.trapSprites[2] = &trap;
}

void BuildPlayingHud(Engine& e, HUDManager& hud, Transform& root) {
    const Reach reach = Reach::Of(e.settings());
    KeyText(e, root, "ScoreCaption", kScoreCaptionAt, 24, "HUD_Score");
    HudLabel(e, root, "ScoreLabel", kScoreAt, 40, HUDEnum::Score, "0")
        .label_->SetSize(kScoreBox.x, kScoreBox.y);
    // The gold reads from its icon toward the score, on either side.
    Picture(e, root, "GoldIcon", reach.At(kGoldIconAt), {40, 40}, "Icon_Gold");
    const Vector2 goldAt{kGoldLabelLeft + kGoldLabelBox.x / 2, kGoldIconAt.y};
    Label& gold = *HudLabel(e, root, "GoldLabel", reach.At(goldAt), 36, HUDEnum::Gold, "0").label_;
    gold.SetSize(kGoldLabelBox.x, kGoldLabelBox.y);
    gold.alignment = reach.mirrored ? TextAlignment::Right : TextAlignment::Left;
    KeyText(e, root, "ComboCaption", kComboCaptionAt, 24, "HUD_Combo");
    HudLabel(e, root, "ComboLabel", {0, 390}, 56, HUDEnum::AvoidCnt, "0");
    Sprite& flash =
        Picture(e, root, "ComboFlash", {0, 390}, {220, 90}, "Sprite_Circle", {1, 0.9f, 0.4f, 0});
    auto& flashFade = flash.gameObject().AddComponent<TweenAlpha>();
    flashFade.from = 0.8f;
    flashFade.to = 0;
    flashFade.duration = 0.4f;
    Hold(flashFade);
    hud.avoidA = &flashFade;

    // The settings change in the lobby only: the run's HUD takes the palette it is built with.
    const HudBarColors& bars = BarColorsFor(e.settings().On(Setting::ColorBlind));
    hud.tSlider_ = {&Bar(e, root, "HealthBar", kHealthBarAt, bars.health, "Icon_HpH", 1),
                    &Bar(e, root, "SkillBar", kSkillBarAt, bars.skill, "Icon_Skill", 0),
                    &Bar(e, root, "KeyBar", kKeyBarAt, bars.key, "Icon_Key", 0)};
    hud.tSlider_[1]->from = hud.tSlider_[1]->to = 0;
    hud.tSlider_[2]->from = hud.tSlider_[2]->to = 0;
    hud.keySprite = &Picture(e, root, "NextKey", kNextKeyAt, {48, 48}, "Icon_BronzeKey");
    // The full-gauge marker sits on the end of the skill bar.
    GameObject& full = Picture(e, root, "SkillFull", {kSkillBarAt.x + 140, kSkillBarAt.y}, {60, 30},
                               "Icon_SkillMax")
                           .gameObject();
    full.SetActive(false);
    hud.skillPointMax = &full;
    GameObject& low = Object(e, "HealthLow", &root);
    Sheet(e, low.transform(), "Vignette", {1, 0, 0, 0.25f}, 1);
    KeyText(e, low.transform(), "Warning", kHealthWarningAt, 36, "HUD_LowHealth")
        .SetSize(kHealthWarningBox.x, kHealthWarningBox.y);
    low.SetActive(false);
    hud.healthLow = &low;

    GameObject& dial = Picture(e, root, "Speedometer", reach.At(kDialAt), {kDialSize, kDialSize},
                               "Sprite_Circle", kDialColor)
                           .gameObject();
    GameObject& needleBase = Object(e, "NeedleBase", &dial.transform());
    needleBase.transform().localEulerAngles = {0, 0, kNeedleRest};
    Sprite& needle = Picture(e, needleBase.transform(), "Needle", {}, {10, 78}, "Sprite_White");
    needle.pivot = Pivot::Bottom; // it turns about the dial's centre
    auto& turn = needle.gameObject().AddComponent<TweenRotation>();
    turn.duration = 0.3f;
    Hold(turn);
    hud.speedRot = &turn;
    HudLabel(e, dial.transform(), "SpeedLabel", {0, -38}, 32, HUDEnum::MaxSpeed, "0")
        .label_->SetSize(110, 40);
    // Small white text on the dark dial: a thin outline, or it reads as grey.
    Label& unit = KeyText(e, dial.transform(), "Unit", {0, -70}, 24, "HUD_SpeedUnit");
    unit.SetSize(90, 30);
    unit.outlineWidth = 1;

    // Each notice rises from a slot of its own: gains that come together stand in a column
    // instead of piling up on one spot.
    GameObject& notices = Object(e, "Notices", &root, kNoticesAt);
    for (int i = 0; i < kNoticeCount; ++i) {
        const float below = -kNoticeSpacing * static_cast<float>(i);
        Transform& slot = Object(e, "NoticeSlot", &notices.transform(), {0, below, 0}).transform();
        hud.countBundle.push_back(&Notice(e, slot, i));
    }

    const char* keyNames[3] = {"KeyEarned_Bronze", "KeyEarned_Silver", "KeyEarned_Gold"};
    const char* keyIcons[3] = {"Icon_BronzeKey", "Icon_SilverKey", "Icon_GoldKey"};
    for (int i = 0; i < 3; ++i) {
        Sprite& k = Picture(e, root, keyNames[i], {-60.0f + 60.0f * static_cast<float>(i), 300},
                            {72, 72}, keyIcons[i]);
        auto& pop = k.gameObject().AddComponent<TweenScale>();
        pop.from = {2, 2, 2};
        pop.duration = 0.5f;
        pop.method = TweenMethod::BounceOut;
        k.gameObject().SetActive(false);
        hud.getKeyAction[static_cast<size_t>(i)] = &k.gameObject();
    }

    // The banner slides in, holds and slides out again in one play.
    GameObject& banner = Object(e, "SkillBanner", &root, {-800, 160, 0});
    auto& slide = banner.AddComponent<TweenPosition>();
    slide.from = {-800, 160, 0};
    slide.to = {0, 160, 0};
    slide.duration = 1.6f;
    slide.curve = [](float t) { return t < 0.2f ? t / 0.2f : t < 0.8f ? 1 : (1 - t) / 0.2f; };
    Hold(slide);
    hud.skillTween = &slide;
    Label& name = Text(e, banner.transform(), "SkillName", {}, 64);
    hud.skillLocalize = &name.gameObject().AddComponent<CustomUILocalize>();
    auto& grow = name.gameObject().AddComponent<TweenScale>();
    grow.from = {0.5f, 0.5f, 0.5f};
    grow.duration = 0.3f;
    grow.method = TweenMethod::BounceOut;
    Hold(grow);
    hud.skillSacle = &grow;

    InGameLabel& count = HudLabel(e, root, "CountdownLabel", {0, 80}, 120, HUDEnum::StopCount, "");
    count.label_->depth = kPopupDepth + 5;
    count.label_->SetEnabled(false);
}

GameObject& Popup(Engine& e, Transform& root, const char* name, Vector3 away, TweenPosition*& out,
                  bool realTime) {
    GameObject& o = Object(e, name, &root, away);
    out = &HeldTween<TweenPosition>(o, away, {}, kPopupSlideSeconds);
    out->ignoreTimeScale = realTime;
    return o;
}

void BuildPopups(Engine& e, HUDManager& hud, Transform& root) {
    GameObject& backdrop = Object(e, "Backdrop", &root, {0, -3000, 0});
    Sheet(e, backdrop.transform(), "Shade", {0, 0, 0, 1}, kBackdropDepth);
    auto& place = backdrop.AddComponent<TweenPosition>();
    place.from = {0, -3000, 0};
    place.to = {};
    place.duration = 0.01f;
    place.ignoreTimeScale = true;
    Hold(place);
    backdrop.AddComponent<Panel>().SetAlpha(0.6f);
    auto& shade = backdrop.AddComponent<TweenAlpha>();
    shade.from = 0;
    shade.to = 0.6f;
    shade.duration = 0.3f;
    shade.ignoreTimeScale = true;
    Hold(shade);
    hud.backGroundPop = &place;

    GameObject& pause = Popup(e, root, "PausePopup", {0, 1400, 0}, hud.pausePop, true);
    Board(e, pause.transform(), {520, 520}, kPopupDepth);
    KeyText(e, pause.transform(), "Title", {0, 170}, 56, "HUD_Pause").depth = kPopupDepth + 1;
    ClickButton(e, pause.transform(), "ResumeButton", {0, 20}, "HUD_Resume", kPopupDepth + 1,
                [&hud] { hud.ShowPause(); })
        .gameObject()
        .AddComponent<DefaultButton>();
    ClickButton(e, pause.transform(), "GiveUpButton", {0, -120}, "HUD_GoLobby", kPopupDepth + 1,
                [&hud] { hud.GiveUp(); });

    GameObject& relay = Popup(e, root, "RelayPanel", {0, 1400, 0}, hud.relayPop, false);
    KeyText(e, relay.transform(), "Title", {}, 56, "HUD_Relay").depth = kPopupDepth;

    GameObject& result = Popup(e, root, "ResultPanel", {0, -1400, 0}, hud.resultPop, false);
    Board(e, result.transform(), {600, 820}, kPopupDepth);
    ResultManager& panel = result.AddComponent<ResultManager>();
    Transform& board = result.transform();
    constexpr int kOnBoard = kPopupDepth + 1;
    KeyText(e, board, "Title", {0, kResultTitleY}, 52, "HUD_Result").depth = kOnBoard;
    Label& record = KeyText(e, board, "NewRecord", {0, kResultRecordY}, 34, "HUD_NewRecord");
    record.depth = kOnBoard;
    record.color = kRecordColor;
    record.gameObject().SetActive(false);
    panel.newRecord = &record.gameObject();
    KeyText(e, board, "ScoreCaption", {0, kResultScoreCaptionY}, 28, "HUD_Score").depth = kOnBoard;
    HudLabel(e, board, "ResultScore", {0, kResultScoreY}, 56, HUDEnum::Score, "0").label_->depth =
        kOnBoard;
    // The rows under the score: a caption on the left, its number on the right.
    auto row = [&](const char* caption, const char* key, float y) {
        KeyText(e, board, caption, {-kResultColumnX, y}, 30, key).depth = kOnBoard;
    };
    row("BestCaption", "HUD_BestScore", kResultBestY);
    Label& best = Text(e, board, "BestValue", {kResultColumnX, kResultBestY}, 34, "0");
    best.depth = kOnBoard;
    panel.bestLabel = &best;
    row("GoldCaption", "HUD_Gold", kResultGoldY);
    HudLabel(e, board, "ResultGold", {kResultColumnX, kResultGoldY}, 36, HUDEnum::Gold, "0")
        .label_->depth = kOnBoard;
    row("BonusCaption", "HUD_GoldBonus", kResultBonusY);
    Label& bonus = Text(e, board, "GoldBonusValue", {kResultColumnX, kResultBonusY}, 34, "+0%");
    bonus.depth = kOnBoard;
    panel.labels_ = {&bonus};
    KeyText(e, board, "KeysCaption", {0, kResultKeysCaptionY}, 30, "HUD_KeysEarned").depth =
        kOnBoard;
    GameObject& keys = Object(e, "KeyRow", &board, {0, kResultKeysY, 0});
    auto& rowSlide = keys.AddComponent<TweenPosition>();
    rowSlide.from = {0, kResultKeysY - 40, 0};
    rowSlide.to = {0, kResultKeysY, 0};
    rowSlide.duration = 0.4f;
    Hold(rowSlide);
    panel.tp = &rowSlide;
    const char* icons[3] = {"Icon_BronzeKey", "Icon_SilverKey", "Icon_GoldKey"};
    for (int i = 0; i < 3; ++i) {
        const Vector2 at{-140.0f + 140.0f * static_cast<float>(i), 0};
        Sprite& slot = Picture(e, keys.transform(), "KeySlot", at, {100, 100}, "Sprite_Frame");
        slot.depth = kOnBoard;
        Sprite& got = Picture(e, keys.transform(), "KeyGot", at, {110, 110}, icons[i]);
        got.depth = kPopupDepth + 2;
        got.gameObject().SetActive(false);
        panel.getBtn[static_cast<size_t>(i)] = &slot.gameObject();
        panel.sliceEffect[static_cast<size_t>(i)] = &got.gameObject();
    }
    GameObject& confetti = Object(e, "Confetti", &result.transform(), {0, 300, 0});
    panel.ps_ = &confetti.AddComponent<ParticleSystem>();
    panel.ps_->loop = false;
    panel.ps_->burstCount = 60;
    ClickButton(e, result.transform(), "LobbyButton", {0, kResultLobbyY}, "HUD_GoLobby", kOnBoard,
                [&hud] { hud.GoLobby(); })
        .gameObject()
        .AddComponent<DefaultButton>();
    hud.resultManager_ = &panel;

    Sprite& cover = Sheet(e, root, "LoadingCover", kDark, kCoverDepth);
    auto& coverFade = cover.gameObject().AddComponent<TweenAlpha>();
    coverFade.from = 1;
    coverFade.to = 0;
    coverFade.duration = 3;
    Hold(coverFade);
    coverFade.SetTweenFactor(1); // clear until something asks for the cover
    hud.preloaderA = &coverFade;
}

// The in-run tutorial's overlay: its cover, six instructions, the tap area and the skip button.
GameObject& BuildTutorial(Engine& e, Transform* parent) {
    GameObject& o = Object(e, "TutorialOverlay", parent);
    TutorialManager& tm = o.AddComponent<TutorialManager>();
    tm.bg_ = &Sheet(e, o.transform(), "Cover", {0, 0, 0, 0.5f}, kTutorialDepth).gameObject();
    tm.bg_->SetActive(false);
    GameObject** steps[6] = {&tm.step_1, &tm.step_2, &tm.step_3,
                             &tm.step_4, &tm.step_5, &tm.step_6};
    static constexpr std::array<const char*, 6> kStepKeys = {
        "Tuto_Run_1", "Tuto_Run_2", "Tuto_Run_3", "Tuto_Run_4", "Tuto_Run_5", "Tuto_Run_6"};
    for (size_t i = 0; i < 6; ++i) {
        Label& l = KeyText(e, o.transform(), "Step", {0, 200}, 40, kStepKeys[i]);
        l.SetSize(kTutorialTextWidth, kTutorialTextHeight); // a few lines of instruction
        l.depth = kTutorialDepth + 1;
        l.gameObject().SetActive(false);
        *steps[i] = &l.gameObject();
    }
    GameObject& tap = Object(e, "TapArea", &o.transform());
    Widget& area = tap.AddComponent<Widget>();
    area.SetSize(kScreenW, kScreenH);
    area.color.a = 0;
    area.takesEvents = true;
    area.depth = kTutorialDepth + 2;
    tap.AddComponent<TutorialBtn>().tm = &tm;
    tap.AddComponent<DefaultButton>(); // Return and Space tap through the tutorial too
    KeyText(e, tap.transform(), "TapHint", {0, -300}, 30, "Tuto_Tap").depth = kTutorialDepth + 3;
    ClickButton(
        e, o.transform(), "SkipButton", Reach::Of(e.settings()).At(kSkipAt), "Tuto_Skip",
        kTutorialDepth + 4, [&tm] { tm.SkipTutorial(); }, kSkipSize);
    return o;
}

} // namespace

// The high-contrast HUD: a solid dark plate behind the top rows (score, gold, pause, the bars),
// opaque backs for the bars and the dial, and the playing HUD's texts white with a heavier black
// outline. The plate takes no taps.
constexpr Vector2 kContrastPlateAt{0, 545};
constexpr Vector2 kContrastPlateSize{kScreenW, 200};
constexpr Color kContrastPlateColor{0, 0, 0, 0.85f};
constexpr float kContrastOutline = 3;

void ContrastPlate(Engine& e, Transform& root) {
    Picture(e, root, "ContrastPlate", kContrastPlateAt, kContrastPlateSize, "Sprite_White",
            kContrastPlateColor);
}

void StrengthenForContrast(Transform& root) {
    std::vector<Label*> labels;
    root.gameObject().GetComponentsInChildren(labels, true);
    for (Label* l : labels) {
        l->color = kWhite;
        l->SetOutline(kDark, kContrastOutline);
    }
    std::vector<Sprite*> sprites;
    root.gameObject().GetComponentsInChildren(sprites, true);
    for (Sprite* s : sprites)
        if (s->gameObject().name == "Back" || s->gameObject().name == "Speedometer") s->color.a = 1;
}

HUDManager& BuildHud(Engine& engine) {
    RegisterNoticeIcons();
    GameObject& uiRoot = Object(engine, "UI Root");
    uiRoot.AddComponent<UIRoot>();
    GameObject& hudObject = Object(engine, "HUD", &uiRoot.transform());
    hudObject.AddComponent<Panel>();
    HUDManager& hud = hudObject.AddComponent<HUDManager>();
    Transform& root = hudObject.transform();
    // The settings change in the lobby only: the run's HUD takes the look it is built with.
    const bool highContrast = engine.settings().On(Setting::HighContrast);
    if (highContrast) ContrastPlate(engine, root);
    BuildPlayingHud(engine, hud, root);
    BuildControls(engine, hud, root);
    if (highContrast) StrengthenForContrast(root);
    BuildPopups(engine, hud, root);
    hud.tutorial = Prefab("TutorialOverlay", [](Engine& e, Transform* parent) -> GameObject& {
        return BuildTutorial(e, parent);
    });
    return hud;
}

} // namespace pawvane::main_scene
