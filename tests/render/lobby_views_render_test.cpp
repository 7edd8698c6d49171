// The lobby's views as the window draws them, in each of the five languages: the home view with
// the relay's first cat standing in the world as its 3D model, and the keys-and-boxes view the
// camera moves on to, with its key slots and the stand where the cage goes. Pictures of both go
// to the README.
#include "lobby/ui_manager.h"
#include "platform/localization.h"
#include "render_fixture.h"
#include "run_fixture.h"

#include <string>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class LobbyViewsRenderTest : public Rendered<RunFixture> {
protected:
    // The share of ginger fur (the first cat is a ginger tabby, lit and shaded) in a box of the
    // 720 x 1280 virtual screen (centre origin, y up), as the 360 x 640 window shows it.
    static double Ginger(const render::Image& image, int x0, int y0, int x1, int y1) {
        return FractionNear(image, 180 + x0 / 2, 320 - y1 / 2, 180 + x1 / 2, 320 - y0 / 2,
                            {175, 105, 40, 255}, 65);
    }
};

TEST_F(LobbyViewsRenderTest, TheLeadCatStandsOnTheHomeViewAndTheCameraMovesOnToTheKeys) {
    Boot();
    dm().setUserStateListData(DataListType::haveKeyList, 1, 2);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        Tap(Named("HomeTab"));
        const render::Image home = RenderFrames(40);
        Keep(home, "_home_" + std::string(language));
        if (language == "Korean") ShowInReadme(home, "lobby-ko");
        // The cat's body, between the relay bar and the map board; the meadow beside it.
        EXPECT_GT(Ginger(home, -100, 0, 100, 200), 0.25) << "the cat's model";
        EXPECT_LT(Ginger(home, -350, 0, -250, 100), 0.05) << "the meadow beside it";

        Tap(Named("KeysTab"));
        const render::Image keys = RenderFrames(40);
        Keep(keys, "_keys_" + std::string(language));
        if (language == "English") ShowInReadme(keys, "lobby-keys");
        EXPECT_LT(Ginger(keys, -100, 0, 100, 200), 0.05) << "the cat stays on the home view";
        // The cage's stand, in the podium's rim colour, beside the cage's floor.
        const render::Rgba8 stand = MeanColor(keys, 50, 380, 70, 385);
        EXPECT_GT(stand.r, stand.b + 60) << "the cage's stand";
        // The bronze slot's count ("x2") at (-82, -482): white strokes.
        EXPECT_GT(
            FractionNear(keys, 139 - 30, 561 - 10, 139 + 30, 561 + 10, {255, 255, 255, 255}, 60),
            0.01)
            << "the bronze key's count";
    }
}

} // namespace
} // namespace pawvane::testing
