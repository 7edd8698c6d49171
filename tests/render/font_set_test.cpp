// Text in the five languages finds its glyphs: DejaVu for Latin and Cyrillic, Noto CJK for
// Korean, Japanese and Chinese, split into runs by which font has each glyph, in the face of the
// collection that the language draws Han characters with.
#include "platform/localization.h"
#include "platform/resources.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"
#include "render/font_set.h"
#include "render/language_cjk_face.h"
#include "render/text_atlas.h"
#include "render_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

class FontSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            fonts = std::make_unique<FontSet>();
        } catch (const std::exception& e) {
            if (testing::InCi()) FAIL() << e.what();
            GTEST_SKIP() << e.what();
        }
        if (!fonts->hasCjk()) {
            if (testing::InCi()) FAIL() << "no Noto CJK in CI (fonts-noto-cjk)";
            GTEST_SKIP() << "no Noto CJK here (install fonts-noto-cjk)";
        }
    }
    std::unique_ptr<FontSet> fonts;
};

struct LanguageCase {
    const char* language;
    const char* text;
    bool needsCjk;
};

// Names the case in test names (the default prints raw bytes, which differ from run to run).
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.language;
}

class Languages : public FontSetTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(Languages, EveryGlyphIsFoundAndPrinted) {
    const LanguageCase& c = GetParam();
    EXPECT_TRUE(fonts->MissingGlyphs(c.text).empty()) << c.language;
    bool cjk = false;
    for (const TextRun& r : fonts->SplitRuns(c.text))
        cjk |= r.face == FontFace::Cjk;
    EXPECT_EQ(c.needsCjk, cjk) << c.language;
    const TextBitmap b = TextAtlas::Print(*fonts, c.text, 32, 0, 1, 0);
    EXPECT_GT(b.width, 32) << c.language;
    int inked = 0;
    for (uint8_t v : b.coverage)
        inked += v > 128;
    EXPECT_GT(inked, 50) << c.language;
}

INSTANTIATE_TEST_SUITE_P(
    Five, Languages,
    ::testing::Values(LanguageCase{"Korean", "게임 시작 %1% 골드", true},
                      LanguageCase{"English", "Start the run! Gold: 1,250", false},
                      LanguageCase{"Japanese", "ゲームスタート、ゴールド獲得", true},
                      LanguageCase{"Chinese", "开始游戏，获得金币", true},
                      LanguageCase{"Russian", "Начать забег: золото ёжик", false}),
    [](const auto& param) { return std::string(param.param.language); });

TEST_F(FontSetTest, MixedTextSplitsIntoRunsThatKeepTheSpaces) {
    const auto runs = fonts->SplitRuns("Gold 골드 x2");
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ("Gold ", runs[0].text);
    EXPECT_EQ(FontFace::Cjk, runs[1].face);
    EXPECT_EQ("골드 ", runs[1].text);
    EXPECT_EQ("x2", runs[2].text);
}

TEST_F(FontSetTest, AGlyphNoFontHasIsReported) {
    // U+E000 is private use: no font of ours draws it.
    const auto missing = fonts->MissingGlyphs("ok \xEE\x80\x80");
    ASSERT_EQ(1u, missing.size());
    EXPECT_EQ(0xE000u, missing[0]);
}

TEST_F(FontSetTest, LinesStackAndAlign) {
    const TextBitmap one = TextAtlas::Print(*fonts, "Wide line", 24, 0, 0, 0);
    const TextBitmap two = TextAtlas::Print(*fonts, "Wide line\nx", 24, 0, 0, 4);
    EXPECT_EQ(one.width, two.width);
    EXPECT_EQ(2 * one.height + 4, two.height);
    const TextBitmap outlined = TextAtlas::Print(*fonts, "Wide line", 24, 2, 0, 0);
    EXPECT_EQ(one.width + 4, outlined.width);
}

// SDL2_ttf's own print of a one-font text, as coverage.
TextBitmap PrintWhole(TTF_Font* font, const char* text) {
    TextBitmap b;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!s) return b;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    b.width = argb->w;
    b.height = argb->h;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            b.coverage.push_back(static_cast<uint8_t>(
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                  y * argb->pitch)[x] >>
                24));
    SDL_FreeSurface(argb);
    return b;
}

// How far two prints differ with `b` moved down by about dy (within a pixel, where they line
// up best): the summed coverage difference over the summed coverage of `a` (0 the same, 1
// nothing in common).
double Mismatch(const TextBitmap& a, const TextBitmap& b, int dy) {
    auto at = [](const TextBitmap& m, int x, int y) -> int {
        return x < 0 || y < 0 || x >= m.width || y >= m.height
                   ? 0
                   : m.coverage[static_cast<size_t>(y * m.width + x)];
    };
    long ink = 0;
    for (uint8_t v : a.coverage)
        ink += v;
    double best = 1;
    for (int oy = dy - 1; oy <= dy + 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) {
            long diff = 0;
            for (int y = std::min(0, -oy) - 1; y < std::max(a.height, b.height - oy) + 1; ++y)
                for (int x = -2; x < std::max(a.width, b.width) + 2; ++x)
                    diff += std::abs(at(a, x, y) - at(b, x + ox, y + oy));
            best = std::min(best, static_cast<double>(diff) / static_cast<double>(ink));
        }
    return best;
}

// Texts are built from single glyphs: placed where SDL2_ttf places them in a print of the whole
// text, in every script and at small and large sizes, they give the same picture.
TEST_F(FontSetTest, GlyphByGlyphPrintsAsTheWholeText) {
    const struct {
        const char* text;
        FontFace face;
    } cases[] = {
        {"Start the run! Gold: 1,250", FontFace::Latin},
        {"Начать забег: золото ёжик", FontFace::Latin},
        {"게임 시작 골드", FontFace::Cjk},
        {"ゲームスタート、ゴールド獲得", FontFace::Cjk},
        {"开始游戏，获得金币", FontFace::Cjk},
    };
    for (const auto& c : cases)
        for (int px : {20, 48}) {
            const TextBitmap glyphs = TextAtlas::Print(*fonts, c.text, px, 0, 0, 0);
            TTF_Font* font = fonts->Get(c.face, px);
            ASSERT_NE(nullptr, font);
            int width = 0, height = 0;
            TTF_SizeUTF8(font, c.text, &width, &height);
            EXPECT_EQ(width, glyphs.width) << c.text << " at " << px << " px";
            // Our baseline sits at the larger of the two fonts' ascents, SDL2_ttf's at its own.
            const int dy = fonts->Ascent(px) - TTF_FontAscent(font);
            EXPECT_LT(Mismatch(PrintWhole(font, c.text), glyphs, dy), 0.03)
                << c.text << " at " << px << " px";
        }
}

// Han characters whose shapes differ between the Japanese and the Chinese faces.
constexpr const char* kHan = "直骨角";

bool SamePrint(const TextBitmap& a, const TextBitmap& b) {
    return a.width == b.width && a.height == b.height && a.coverage == b.coverage;
}

TEST_F(FontSetTest, EachCjkFaceDrawsHanItsOwnWayAndKeepsTheRuns) {
    std::vector<TextBitmap> prints;
    for (CjkFace face : {CjkFace::Japanese, CjkFace::Korean, CjkFace::SimplifiedChinese,
                         CjkFace::TraditionalChinese}) {
        fonts->SetCjkFace(face);
        EXPECT_EQ(face, fonts->cjkFace());
        EXPECT_TRUE(fonts->MissingGlyphs(kHan).empty());
        const auto runs = fonts->SplitRuns(std::string("Lv. ") + kHan);
        ASSERT_EQ(2u, runs.size());
        EXPECT_EQ(FontFace::Cjk, runs[1].face);
        prints.push_back(TextAtlas::Print(*fonts, kHan, 48, 0, 0, 0));
        ASSERT_GT(prints.back().width, 0);
    }
    EXPECT_FALSE(SamePrint(prints[0], prints[2])) << "Japanese and Simplified Chinese";
    EXPECT_FALSE(SamePrint(prints[2], prints[3])) << "Simplified and Traditional Chinese";
    // Back to the first face: the same shapes as at first.
    fonts->SetCjkFace(CjkFace::Japanese);
    EXPECT_TRUE(SamePrint(prints[0], TextAtlas::Print(*fonts, kHan, 48, 0, 0, 0)));
}

// A one-key table whose Chinese text is `chinese`.
std::unique_ptr<Localization> TableWithChinese(const std::string& chinese) {
    auto table = std::make_unique<Localization>();
    EXPECT_TRUE(table->LoadCsv("KEY,Korean,English,Japanese,Chinese,Russian\n"
                               "Start,시작,Start,スタート," +
                               chinese + ",Старт\n"));
    return table;
}

struct FaceCase {
    const char* language;
    const char* chinese; // the table's Chinese text
    CjkFace face;
};

TEST(CjkFaceForLanguage, FollowsTheLanguageAndTheTablesChineseScript) {
    const FaceCase cases[] = {
        {"Korean", "开始游戏", CjkFace::Korean},
        {"Japanese", "开始游戏", CjkFace::Japanese},
        {"Chinese", "开始游戏，获得金币", CjkFace::SimplifiedChinese},
        {"Chinese", "開始遊戲，獲得金幣", CjkFace::TraditionalChinese},
        {"Chinese", "森林", CjkFace::SimplifiedChinese}, // written alike: Simplified
        // English and Russian keep the face in use (here the Korean one).
        {"English", "開始遊戲", CjkFace::Korean},
        {"Russian", "開始遊戲", CjkFace::Korean},
    };
    for (const FaceCase& c : cases) {
        const auto table = TableWithChinese(c.chinese);
        table->SetLanguage(c.language);
        EXPECT_EQ(c.face, CjkFaceForLanguage(*table, CjkFace::Korean))
            << c.language << " over " << c.chinese;
    }
}

// The UI's fonts follow the engine's language from the next frame on, and the labels on screen
// are printed again in the new face.
class UiLanguageTest : public testing::RenderFixture {
protected:
    // A score on its own: 60 units tall, outlined.
    Label& AddScore() {
        Label* score = nullptr;
        engine->Build([&] {
            GameObject& root = engine->CreateObject("UI Root");
            root.AddComponent<UIRoot>();
            GameObject& o = engine->CreateObject("Score", &root.transform());
            score = &o.AddComponent<Label>();
            score->fontSize = 60;
            score->effect = LabelEffect::Outline;
            score->SetSize(600, 100);
        });
        return *score;
    }
};

TEST_F(UiLanguageTest, SwitchingTheLanguageSwitchesTheFaceOnScreen) {
    if (!renderer->ui().fonts().hasCjk()) GTEST_SKIP() << "no Noto CJK here";
    ASSERT_TRUE(engine->localization().LoadCsv("KEY,Korean,English,Japanese,Chinese,Russian\n"
                                               "Start,시작,Start,スタート,开始,Старт\n"));
    engine->Build([&] {
        GameObject& root = engine->CreateObject("UI Root");
        root.AddComponent<UIRoot>();
        GameObject& o = engine->CreateObject("Han", &root.transform());
        auto& l = o.AddComponent<Label>();
        l.text = std::string(kHan) + "\n시작 スタート";
        l.fontSize = 120;
        l.effect = LabelEffect::Outline;
        l.outlineWidth = 4;
        l.outlineColor = {0.2f, 0.3f, 0.8f, 1};
        l.SetSize(600, 400);
    });
    engine->localization().SetLanguage("Japanese");
    const render::Image japanese = RenderFrames(1);
    EXPECT_EQ(CjkFace::Japanese, renderer->ui().fonts().cjkFace());
    engine->localization().SetLanguage("Chinese");
    const render::Image chinese = RenderFrames(1);
    EXPECT_EQ(CjkFace::SimplifiedChinese, renderer->ui().fonts().cjkFace());
    Keep(japanese, "_japanese");
    Keep(chinese, "_chinese");
    EXPECT_NE(japanese.pixels(), chinese.pixels()) << "the label kept its Japanese print";
    engine->localization().SetLanguage("Korean");
    RenderFrames(1);
    EXPECT_EQ(CjkFace::Korean, renderer->ui().fonts().cjkFace());
}

// A number that changes every frame (the score) is laid out from the glyphs of its digits: the
// atlas holds those, not one print per value.
TEST_F(UiLanguageTest, AChangingNumberIsBuiltFromTheGlyphsOfItsDigits) {
    Label& score = AddScore();
    for (int value = 1; value <= 12; ++value) {
        score.text = std::to_string(value * 123457);
        RenderFrames(1);
    }
    // Ten digits, each plain and outlined.
    EXPECT_LE(renderer->ui().text().cachedCount(), 20u);
    EXPECT_GT(renderer->ui().text().cachedCount(), 0u);
}

// A number that pops (its tree scaled up and back every frame) is printed at a few sizes and its
// glyphs scaled to the drawn size, not printed again at every pixel size it passes through; at
// rest it draws exactly as it did before the pop.
TEST_F(UiLanguageTest, APoppingNumberFillsTheAtlasAtAFewSizes) {
    Label& score = AddScore();
    score.text = "0123456789";
    const render::Image before = RenderFrames(1);
    const size_t atRest = renderer->ui().text().cachedCount();
    for (int frame = 0; frame <= 80; ++frame) {
        const float s = 0.6f + 0.01f * static_cast<float>(frame);
        score.transform().localScale = {s, s, 1};
        RenderFrames(1);
    }
    // Ten digits, plain and outlined, at a handful of sizes around the label's own.
    EXPECT_LE(renderer->ui().text().cachedCount(), atRest * 6);
    score.transform().localScale = {1.33f, 1.33f, 1};
    Keep(RenderFrames(1), "_popped");
    score.transform().localScale = {1, 1, 1};
    const render::Image after = RenderFrames(1);
    Keep(after, "_rest");
    EXPECT_EQ(before.pixels(), after.pixels()) << "the number at rest changed after its pop";
}

// Every text of the localization table prints without a missing glyph in each of the five
// languages, with the CJK face that language draws with.
TEST_F(FontSetTest, EveryTextOfTheLocalizationTableHasItsGlyphs) {
    Localization table;
    if (!table.Load(Resources(Resources::DefaultAssetsDir())))
        GTEST_SKIP() << "no localization table in this tree yet";
    int texts = 0;
    for (std::string_view language : Localization::kLanguages) {
        table.SetLanguage(language);
        fonts->SetCjkFace(CjkFaceForLanguage(table, fonts->cjkFace()));
        for (const std::string& key : table.keys()) {
            const std::string* text = table.Cell(key, table.languageIndex());
            if (!text || text->empty()) continue;
            ++texts;
            for (uint32_t cp : fonts->MissingGlyphs(*text)) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", cp);
                ADD_FAILURE() << key << " (" << language << "): no glyph for " << hex;
            }
            EXPECT_GT(TextAtlas::Print(*fonts, *text, 20, 0, 1, 0).width, 0)
                << key << " (" << language << ") prints nothing";
        }
    }
    EXPECT_GT(texts, 1000);
}

} // namespace
} // namespace pawvane::render
