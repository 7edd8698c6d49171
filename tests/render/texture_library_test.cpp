// The pictures of Texture widgets: a name we draw comes from the sprite atlas, any other from
// assets/<name>.png; a picture that is missing, unreadable or named outside the assets is said
// once in the log and drawn as a grey placeholder.
#include "platform/log.h"
#include "platform/ui/texture.h"
#include "platform/ui/ui_root.h"
#include "render/texture_library.h"
#include "render_fixture.h"
#include "temp_dir.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

std::vector<std::string> g_warnings;
void KeepWarnings(LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) g_warnings.emplace_back(message);
}

constexpr render::Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};

class TextureLibraryTest : public RenderFixture {
protected:
    // An assets folder with Logo/Studio.png (4 x 2: the left half red, the right half green)
    // and a Broken.png that is no picture.
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::filesystem::create_directories(assets / "Logo");
        render::Image logo(4, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                logo.set(x, y, x < 2 ? kRed : kGreen);
        ASSERT_TRUE(logo.SavePng(assets / "Logo/Studio.png"));
        std::ofstream(assets / "Broken.png") << "not a picture";
        g_warnings.clear();
        previousSink_ = SetLogSink(&KeepWarnings);
    }
    void TearDown() override {
        if (previousSink_) SetLogSink(previousSink_);
        RenderFixture::TearDown();
    }
    // The warnings that name `name`.
    static int WarningsAbout(const std::string& name) {
        int n = 0;
        for (const std::string& w : g_warnings)
            n += w.find("'" + name + "'") != std::string::npos;
        return n;
    }

    TempDir dir;
    std::filesystem::path assets = dir / "assets";
    LogSink previousSink_ = nullptr;
};

TEST_F(TextureLibraryTest, GeneratedNamesFilesAndFaultsEachFindTheirPicture) {
    const render::SpriteTexture& sprites = renderer->ui().textures().sprites();
    render::TextureLibrary library(sprites);
    struct Case {
        const char* name;
        enum { Atlas, File, Placeholder } kind;
        Vector2 pixelSize;
    };
    const Case cases[] = {
        {"Icon_Gold", Case::Atlas, {64, 64}},
        {"Cookie_03", Case::Atlas, {96, 96}},
        {"Logo/Studio", Case::File, {4, 2}},
        {"Logo/Missing", Case::Placeholder, {0, 0}},
        {"Broken", Case::Placeholder, {0, 0}},
        {"../assets/Logo/Studio", Case::Placeholder, {0, 0}}, // would leave the folder
        {"/etc/passwd", Case::Placeholder, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const render::Picture& p = library.Get(c.name, assets);
        EXPECT_EQ(c.kind == Case::Placeholder, p.placeholder);
        EXPECT_EQ(c.kind == Case::File, p.texture != sprites.texture());
        EXPECT_NE(0u, p.texture);
        EXPECT_EQ(c.pixelSize, p.pixelSize);
        if (c.kind == Case::Placeholder) {
            EXPECT_EQ(render::TextureLibrary::kPlaceholderTint, p.tint);
            EXPECT_EQ(1, WarningsAbout(c.name)) << "said once, naming the picture";
        } else {
            EXPECT_EQ(0, WarningsAbout(c.name));
        }
        // Asked again: the same picture, read and reported only the first time.
        EXPECT_EQ(&p, &library.Get(c.name, assets));
        EXPECT_LE(WarningsAbout(c.name), 1);
    }
    EXPECT_EQ(1u, library.loadedFiles());
}

// Texture widgets on screen: the PNG with its halves (and only its right half through uvRect),
// a generated picture, and the grey placeholder of a missing one, in one frame without a crash.
TEST_F(TextureLibraryTest, TexturesShowTheirPicturesOnScreen) {
    renderer.reset();
    resources = Resources(assets);
    Relaunch();
    renderer = std::make_unique<render::Renderer>(*engine, *window);
    engine->Build([&] {
        GameObject& root = engine->CreateObject("UI Root");
        root.AddComponent<UIRoot>();
        auto texture = [&](const char* name, Vector2 at, Rect uv) {
            GameObject& o = engine->CreateObject(name, &root.transform());
            o.transform().localPosition = {at.x, at.y, 0};
            auto& t = o.AddComponent<Texture>();
            t.textureName = name;
            t.uvRect = uv;
            t.SetSize(240, 120);
        };
        texture("Logo/Studio", {-160, 300}, {0, 0, 1, 1});
        texture("Logo/Studio", {160, 300}, {0.5f, 0, 1, 1}); // the right half only
        texture("Icon_Gold", {-160, -100}, {0, 0, 1, 1});
        texture("Logo/Missing", {160, -100}, {0, 0, 1, 1});
    });
    const render::Image img = RenderFrames(2);
    Keep(img);
    // Window = half the virtual screen: virtual (x, y) is window (180 + x / 2, 320 - y / 2). The
    // full logo spans window x 40..160, y 140..200, 30 pixels a texel: red to the second texel's
    // centre (x 85), green from the third's (x 115), filtered in between.
    EXPECT_GT(FractionNear(img, 42, 145, 84, 195, kRed, 40), 0.95);
    EXPECT_GT(FractionNear(img, 116, 145, 158, 195, kGreen, 40), 0.95);
    // Its right half over x 200..320: green from a quarter in (the third texel's centre).
    EXPECT_GT(FractionNear(img, 231, 145, 318, 195, kGreen, 40), 0.95);
    EXPECT_EQ(0.0, FractionNear(img, 200, 145, 320, 195, kRed, 40));
    // The coin is golden: more red than blue in its middle (x 40..160, y 340..400).
    const render::Rgba8 coin = MeanColor(img, 90, 360, 110, 380);
    EXPECT_GT(coin.r, coin.b + 80);
    // The placeholder is mid grey (x 200..320, y 340..400).
    EXPECT_GT(FractionNear(img, 203, 343, 317, 397, {128, 128, 128, 255}, 8), 0.95);
    EXPECT_EQ(1, WarningsAbout("Logo/Missing"));
    EXPECT_EQ(1u, renderer->ui().textures().loadedFiles()) << "the logo is read once";
    // The logo's own texture breaks the batch once: the UI costs two or three calls, not one per
    // widget.
    EXPECT_LE(renderer->lastFrame().drawCalls, 3);
}

} // namespace
} // namespace pawvane::testing
