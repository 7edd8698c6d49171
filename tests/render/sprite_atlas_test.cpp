// The generated sprite atlas: every name the game uses is there, drawn, registered with its
// size, anti-aliased, and each cat's portrait and each level's cookie is its own.
#include "platform/csv.h"
#include "platform/resources.h"
#include "platform/ui/sprite_atlas.h"
#include "render/sprite_atlas_generator.h"
#include "render_fixture.h"

#include <set>

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

class SpriteAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas = new GeneratedAtlas(SpriteAtlasGenerator::Generate(&sizes));
    }
    static void TearDownTestSuite() { delete atlas; }

    // The entry of a name that must be there (an empty one, failing the test, if it is not).
    static const AtlasEntry& Entry(const std::string& name) {
        static const AtlasEntry none{};
        const AtlasEntry* e = atlas->Find(name);
        EXPECT_NE(nullptr, e) << name;
        return e ? *e : none;
    }
    static std::vector<Rgba8> Pixels(const AtlasEntry& e) {
        std::vector<Rgba8> out;
        for (int y = e.y; y < e.y + e.height; ++y)
            for (int x = e.x; x < e.x + e.width; ++x)
                out.push_back(atlas->image.at(x, y));
        return out;
    }

    // The entry's pixels as bytes, to tell pictures apart.
    static std::string Bytes(const AtlasEntry& e) {
        std::string bytes;
        for (const Rgba8& p : Pixels(e))
            bytes.append({static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
                          static_cast<char>(p.a)});
        return bytes;
    }
    // The name is in the atlas, registered with its size, drawn and anti-aliased.
    static void ExpectDrawn(const std::string& n) {
        const AtlasEntry* e = atlas->Find(n);
        ASSERT_NE(nullptr, e) << n;
        ASSERT_TRUE(sizes.SizeOf(n)) << n;
        EXPECT_EQ(static_cast<float>(e->width), sizes.SizeOf(n)->x) << n;
        int opaque = 0, partial = 0;
        for (const Rgba8& p : Pixels(*e)) {
            opaque += p.a == 255;
            partial += p.a > 0 && p.a < 255;
        }
        EXPECT_GT(opaque, e->width * e->height / 8) << n << " is drawn";
        EXPECT_GT(partial, 0) << n << " has soft edges";
    }

    static SpriteAtlas sizes;
    static GeneratedAtlas* atlas;
};

SpriteAtlas SpriteAtlasTest::sizes;
GeneratedAtlas* SpriteAtlasTest::atlas = nullptr;

TEST_F(SpriteAtlasTest, NamesTheGameUsesAreDrawnAndSized) {
    std::vector<std::string> names = {
        "Icon_Gold",       "Icon_Jewel",    "Icon_NormalKey", "Icon_BronzeKey",  "Icon_SilverKey",
        "Icon_GoldKey",    "Icon_HpH",      "Sprite_Score",   "Sprite_Rarity00", "Sprite_Rarity01",
        "Sprite_Rarity02", "Sprite_Medal1", "Sprite_Medal2",  "Sprite_Medal3",   "Sprite_Button",
        "Sprite_Frame",    "Sprite_Panel",  "Sprite_Bar"};
    for (int i = 0; i < 16; ++i)
        names.push_back((i < 10 ? "Sprite_Cat0" : "Sprite_Cat") + std::to_string(i));
    for (const std::string& n : names)
        ExpectDrawn(n);
}

// Every cookie picture the level table names (its sixth column) is drawn, each its own.
TEST_F(SpriteAtlasTest, EveryCookieOfTheLevelTableIsDrawnAndItsOwn) {
    const auto text = Resources(Resources::DefaultAssetsDir()).LoadText("LevelData");
    ASSERT_TRUE(text) << "no LevelData table";
    std::set<std::string> names;
    for (const std::vector<std::string>& row : ParseCsv(*text).rows)
        if (row.size() > 5 && !row[5].empty()) names.insert(row[5]);
    ASSERT_GE(names.size(), 2u);
    std::set<std::string> pictures;
    for (const std::string& n : names) {
        ExpectDrawn(n);
        pictures.insert(Bytes(Entry(n)));
    }
    EXPECT_EQ(names.size(), pictures.size());
}

TEST_F(SpriteAtlasTest, EntriesDoNotOverlap) {
    std::vector<const AtlasEntry*> all;
    for (const auto& [name, e] : atlas->entries)
        all.push_back(&e);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const AtlasEntry &a = *all[i], &b = *all[j];
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart);
        }
    testing::KeepImage(atlas->image, ""); // the whole sheet, for a look by hand
    testing::KeepForReadme(atlas->image, "sprite-atlas");
}

TEST_F(SpriteAtlasTest, EveryCatPortraitIsItsOwn) {
    std::set<std::string> portraits; // the pixels' bytes
    for (int i = 0; i < 16; ++i) {
        const std::string n = (i < 10 ? "Sprite_Cat0" : "Sprite_Cat") + std::to_string(i);
        portraits.insert(Bytes(Entry(n)));
    }
    EXPECT_EQ(16u, portraits.size());
}

TEST_F(SpriteAtlasTest, KeysDifferOnlyByMetal) {
    // Same outline, different colour: the player reads the grade from the colour.
    const auto bronze = Pixels(Entry("Icon_BronzeKey"));
    const auto gold = Pixels(Entry("Icon_GoldKey"));
    ASSERT_EQ(bronze.size(), gold.size());
    int sameCoverage = 0, differentColour = 0;
    for (size_t i = 0; i < bronze.size(); ++i) {
        sameCoverage += bronze[i].a == gold[i].a;
        differentColour += bronze[i].a > 200 && !(bronze[i] == gold[i]);
    }
    EXPECT_EQ(static_cast<int>(bronze.size()), sameCoverage);
    EXPECT_GT(differentColour, 100);
}

} // namespace
} // namespace pawvane::render
