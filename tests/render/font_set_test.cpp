// Text in the five languages finds its glyphs: DejaVu for Latin and Cyrillic, Noto CJK for
// Korean, Japanese and Chinese, split into runs by which font has each glyph.
#include "platform/resources.h"
#include "render/font_set.h"
#include "render/text_atlas.h"
#include "render_fixture.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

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

// The cells of one CSV line: commas split, double quotes group, "" is a quote.
std::vector<std::string> CsvCells(const std::string& line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            cells.emplace_back();
        } else if (c != '\r') {
            cells.back() += c;
        }
    }
    return cells;
}

// Every text of the localization table, in all five languages, finds its glyphs: no boxes.
TEST_F(FontSetTest, EveryTextOfTheLocalizationTableHasItsGlyphs) {
    const auto table = Resources::DefaultAssetsDir() / "localization.csv";
    std::ifstream in(table);
    if (!in) GTEST_SKIP() << "no " << table.string() << " in this tree yet";
    std::string line;
    std::getline(in, line); // KEY,Korean,English,Japanese,Chinese,Russian
    const std::vector<std::string> languages = CsvCells(line);
    int texts = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto cells = CsvCells(line);
        for (size_t i = 1; i < cells.size() && i < languages.size(); ++i) {
            ++texts;
            for (uint32_t cp : fonts->MissingGlyphs(cells[i])) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", cp);
                ADD_FAILURE() << cells[0] << " (" << languages[i] << "): no glyph for " << hex;
            }
        }
    }
    EXPECT_GT(texts, 0);
}

} // namespace
} // namespace pawvane::render
