// The keys-and-boxes view's cage as the window draws it, in each of the five languages: closed
// with its hint, its door swung open over the key in the lock, the cage gone and the cat won out
// of it, and the reward popup of the box.
// Pictures of the three go to the README.
#include "lobby/box_reward_pup_control.h"
#include "lobby/ui_manager.h"
#include "platform/localization.h"
#include "render_fixture.h"
#include "run_fixture.h"
#include "ui_driver.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class BoxViewRenderTest : public Rendered<RunFixture> {
protected:
    // A box of the 720 x 1280 virtual screen (centre origin, y up) as the 360 x 640 window
    // shows it: the share of its pixels near a colour.
    static double Near(const render::Image& image, int x0, int y0, int x1, int y1, render::Rgba8 c,
                       int tolerance) {
        return FractionNear(image, 180 + x0 / 2, 320 - y1 / 2, 180 + x1 / 2, 320 - y0 / 2, c,
                            tolerance);
    }
    // How far two pictures differ in a box: the mean of each channel's difference.
    static double Changed(const render::Image& a, const render::Image& b, int x0, int y0, int x1,
                          int y1) {
        const render::Rgba8 ma =
            MeanColor(a, 180 + x0 / 2, 320 - y1 / 2, 180 + x1 / 2, 320 - y0 / 2);
        const render::Rgba8 mb =
            MeanColor(b, 180 + x0 / 2, 320 - y1 / 2, 180 + x1 / 2, 320 - y0 / 2);
        return (std::abs(ma.r - mb.r) + std::abs(ma.g - mb.g) + std::abs(ma.b - mb.b)) / 3.0;
    }
    void DropKeyOnTheCage(int grade) {
        UIDriver driver(*engine);
        const GameObject& slot = Named("KeySlot_" + std::to_string(grade));
        const Vector2 from = driver.VirtualPoint(slot);
        driver.Press(slot);
        driver.MoveBy(driver.VirtualPoint(Named("CageDrop")) - from, 5);
        driver.Release();
    }
};

TEST_F(BoxViewRenderTest, TheCageOpensAndItsRewardShowsInEveryLanguage) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    dm().setUserStateListData(DataListType::haveKeyList, 1, 5);
    Tap(Named("KeysTab"));
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        const render::Image closed = RenderFrames(40);
        Keep(closed, "_closed_" + std::string(language));
        if (language == "English") ShowInReadme(closed, "lobby-box-closed");
        // The cage's iron bars and teal rims over the stand, the hint in white under it.
        EXPECT_GT(Near(closed, -160, -60, 160, 300, {107, 112, 128, 255}, 40) +
                      Near(closed, -160, -60, 160, 300, {56, 128, 148, 255}, 40),
                  0.04)
            << "the cage";
        EXPECT_GT(Near(closed, -250, -240, 250, -205, {255, 255, 255, 255}, 50), 0.03)
            << "the hint";

        DropKeyOnTheCage(1);
        const render::Image opening = RenderFrames(50); // the door has swung open
        Keep(opening, "_opening_" + std::string(language));
        if (language == "English") ShowInReadme(opening, "lobby-box-opening");
        EXPECT_GT(Changed(closed, opening, -120, -40, 120, 200), 3) << "the door swung";
        EXPECT_LT(Near(opening, -250, -240, 250, -205, {255, 255, 255, 255}, 50), 0.01)
            << "the hint waits for the box";

        // The reveal: the cage gone in its burst, the cat won standing on the stand in its glow.
        const render::Image revealed = RenderFrames(static_cast<int>(2.5 / kFrameSeconds));
        Keep(revealed, "_revealed_" + std::string(language));
        EXPECT_LT(Near(revealed, -160, 200, 160, 300, {56, 128, 148, 255}, 40), 0.02)
            << "the cage's roof is gone";

        const render::Image won = RenderFrames(static_cast<int>(1.1 / kFrameSeconds));
        Keep(won, "_won_" + std::string(language));
        if (language == "English") ShowInReadme(won, "lobby-box-won");
        ASSERT_EQ(UIManager::instance->curOpenPopup,
                  static_cast<PopupBase*>(UIManager::instance->boxReward));
        // The popup's board over the dimmed view, the title in white on it.
        EXPECT_GT(Near(won, -200, 230, 200, 280, {255, 255, 255, 255}, 60), 0.03) << "the title";
        Tap(Named("BoxRewardOk"));
        StepFrames(30);
    }
}

} // namespace
} // namespace pawvane::testing
