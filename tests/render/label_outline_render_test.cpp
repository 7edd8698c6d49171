// Small outlined captions, drawn by the window in each of the five languages: the white of their
// strokes must show through the dark outline. Hangul and Han pack their strokes a pixel or two
// apart at a button's size, where a Latin-sized outline closes the gaps and leaves a grey smear
// with no white left in it.
#include "lobby/common_pup_type.h"
#include "lobby/ui_manager.h"
#include "platform/localization.h"
#include "platform/ui/label.h"
#include "render_fixture.h"
#include "run_fixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// How a caption's box shows in the 360 x 640 window: its near-white and near-black pixels.
struct Ink {
    double white = 0, black = 0;
};

class LabelOutlineRenderTest : public Rendered<RunFixture> {
protected:
    Ink InkOf(const render::Image& image, const std::string& path) const {
        const Transform* t = &Named("Lobby").transform();
        for (std::string_view rest = path; !rest.empty() && t;) {
            const size_t slash = rest.find('/');
            t = t->Find(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        }
        const Label* l = t ? t->gameObject().GetComponent<Label>() : nullptr;
        if (!l) {
            ADD_FAILURE() << "no label " << path;
            return {};
        }
        const Rect r = l->worldRect();
        const int x0 = static_cast<int>(180 + r.xMin / 2), x1 = static_cast<int>(180 + r.xMax / 2);
        const int y0 = static_cast<int>(320 - r.yMax / 2), y1 = static_cast<int>(320 - r.yMin / 2);
        return {FractionNear(image, x0, y0, x1, y1, {255, 255, 255, 255}, 90),
                FractionNear(image, x0, y0, x1, y1, {20, 20, 30, 255}, 90)};
    }
};

// Captions on the orange buttons: the tabs (the home tab is the white one that is on), the
// start button and the quit question's answers.
TEST_F(LabelOutlineRenderTest, SmallCaptionsKeepTheirStrokesOpenInEveryLanguage) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(12);
    const std::vector<std::string> home = {"Tabs/CatsTab/Caption", "Tabs/KeysTab/Caption",
                                           "Views/HomeView/StartButton/Caption"};
    const std::vector<std::string> dialog = {"CommonPup/YesButton/Caption",
                                             "CommonPup/NoButton/Caption"};
    // Hangul and Han show more of their white than of the outline's black; Latin and Cyrillic
    // keep their full dark outline.
    auto check = [](std::string_view language, const std::string& path, Ink ink) {
        SCOPED_TRACE(path);
        EXPECT_GT(ink.white, 0.005);
        if (language == "Korean" || language == "Japanese" || language == "Chinese")
            EXPECT_LT(ink.black, ink.white);
        else
            EXPECT_GT(ink.black, ink.white / 2);
    };
    for (std::string_view language : Localization::kLanguages) {
        SCOPED_TRACE(std::string(language));
        engine->localization().SetLanguage(language);
        const render::Image shown = RenderFrames(3);
        Keep(shown, "_home_" + std::string(language));
        for (const std::string& path : home)
            check(language, path, InkOf(shown, path));

        UIManager::instance->CallCommonPup(CommonPupType::gamequit);
        const render::Image asked = RenderFrames(30);
        Keep(asked, "_quit_" + std::string(language));
        if (language == "Korean") ShowInReadme(asked, "lobby-quit-ko");
        for (const std::string& path : dialog)
            check(language, path, InkOf(asked, path));
        UIManager::instance->BackKey();
        StepFrames(30);
    }
}

} // namespace
} // namespace pawvane::testing
