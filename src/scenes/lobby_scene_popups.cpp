// The lobby's popups on the shared backdrop: the cat popups, and the common dialog over them.
#include "lobby/common_pup_control.h"
#include "lobby/ui_manager.h"
#include "lobby_scene_parts.h"
#include "platform/ui/button.h"
#include "platform/ui/default_button.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"

namespace pawvane::lobby_scene {

namespace {

using namespace scene_widgets;

// Closed popups wait below the screen; they slide up to its centre. The backdrop waits above.
constexpr Vector3 kPopupAway{0, -kScreenH - 200, 0};
constexpr Vector3 kBackdropAway{0, kScreenH + 200, 0};
constexpr Vector2 kCommonSize{600, 440};
constexpr Vector2 kCommonTextBox{540, 220};
constexpr float kCommonButtonsY = -130;
constexpr Vector2 kCommonButtonSize{230, 90};
// The common dialog stands over the cat popups.
constexpr int kCommonDepth = kPopupDepth + 20;

// One dialog serves the lobby's questions and notices: the text comes from localKeys by type
// value, so index 2 gives "charge_2" and index 11 "goldnotenough". Putting a key in the middle of
// that list would shift the text of the types after it.
void BuildCommonPup(Engine& e, Transform& root, UIManager& ui, const PopupBackdrop& backdrop) {
    auto& pup = Dialog<CommonPupControl>(e, root, "CommonPup", popupEnum::Common, kCommonDepth,
                                         kPopupAway, backdrop);
    Transform& t = pup.transform();
    Board(e, t, kCommonSize, kCommonDepth);
    Label& text = TextBox(e, t, "Contents", {0, 60}, kCommonTextBox, 34, kWhite, kCommonDepth + 1);
    text.SetOutline(kDark, 2);
    // The localizer sits on the label's own object and gets no key here; the controller holds it
    // together with localKeys.
    pup.ContentsTxt = &text.gameObject().AddComponent<CustomUILocalize>();
    // By type value; the values between the types have no text.
    pup.localKeys = {"gamequit",
                     "",
                     "charge_2",
                     "",
                     "",
                     "buykey_bronze_1",
                     "buykey_silver_1",
                     "buykey_gold_1",
                     "buykey_bronze_2",
                     "buykey_silver_2",
                     "buykey_gold_2",
                     "goldnotenough",
                     "buygold_1",
                     "buygold_2",
                     "adsview_1",
                     "adsview_2",
                     "jewelnotenough",
                     "adsnotready",
                     "networkoffline",
                     "networkerror",
                     "gamesnotsignedin"};
    // Yes and No stand side by side, 50 units apart, and OK lies in the middle across both, so OK
    // can't be shown together with them without overlapping.
    Button& yes = ClickButton(
        e, t, "YesButton", {-140, kCommonButtonsY}, "Common_Yes", kCommonDepth + 1,
        [&pup] { pup.ClickYesBtn(); }, kCommonButtonSize);
    Button& no = ClickButton(
        e, t, "NoButton", {140, kCommonButtonsY}, "Common_No", kCommonDepth + 1,
        [&pup] { pup.ClickNoBtn(); }, kCommonButtonSize);
    // OK runs the same handler as No, so dismissing a notice never takes the Yes path.
    Button& ok = ClickButton(
        e, t, "OkButton", {0, kCommonButtonsY}, "Common_OK", kCommonDepth + 1,
        [&pup] { pup.ClickNoBtn(); }, kCommonButtonSize);
    // Return answers the question with Yes and closes a notice.
    yes.gameObject().AddComponent<DefaultButton>();
    ok.gameObject().AddComponent<DefaultButton>();
    // The order is Yes, No, OK, at indices 0, 1 and 2; keep it in step with the controller that
    // picks from this array.
    pup.BtnObjs = {&yes.gameObject(), &no.gameObject(), &ok.gameObject()};
    ui.commonPup = &pup;
}

} // namespace

// Call this after the header and the views are built, since the profile popups hang their buttons
// on them.
void BuildPopups(Engine& e, Transform& root, UIManager& ui) {
    // The popups below share this one backdrop. The variable is local, so a builder may copy it
    // but must not keep a reference to it after this call.
    const PopupBackdrop backdrop = Backdrop(e, root, kBackdropDepth, kBackdropAway);
    BuildCatPopups(e, root, ui, backdrop);
    BuildBoxRewardPup(e, root, ui, backdrop);
    BuildMissionPopups(e, root, ui, backdrop);
    BuildRankingPup(e, root, ui, backdrop);
    BuildGamesPups(e, root, ui, backdrop);
    BuildGameStartPup(e, root, ui, backdrop);
    BuildCommonPup(e, root, ui, backdrop);
    // This builder throws when the header or a view it needs is absent; by then the popups above
    // are already built.
    BuildProfilePopups(e, root, ui, backdrop);
}

} // namespace pawvane::lobby_scene
