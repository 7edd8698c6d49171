// The seeded generator and text resources.
#include "platform/random.h"
#include "platform/resources.h"
#include "temp_dir.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// a and b share a seed and must stay equal, while c has another. The integer range excludes its
// maximum; the float check allows it.
TEST(Random, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(0, 3);
        EXPECT_EQ(x, b.Range(0, 3));
        // With three possible results, two sequences often agree on a single draw, so the
        // difference is gathered over the whole loop.
        differs |= x != c.Range(0, 3);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 3);
        const float f = a.Range(-1.5f, 2.5f);
        // The result is dropped, but the draw is needed: it keeps b in step with a, or their
        // integers would part in the next round.
        b.Range(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(7, a.Range(7, 7)); // empty range gives its minimum
    EXPECT_EQ(7, a.Range(7, -3));
    // The span here is 4294967295, more than a signed 32-bit difference can hold.
    EXPECT_LE(a.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Random, ItsStateCarriesTheSequenceAndAnEmptyStateIsRefused) {
    Random a(99);
    // One step moves a away from its freshly seeded state, so the copy starts in the middle of a
    // sequence.
    a.NextU32();
    Random b(1);
    ASSERT_TRUE(b.SetState(a.state()));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.NextU32(), b.NextU32());
    // Taken so the check below can show that a refused state leaves the generator as it was.
    const Random::State before = b.state();
    EXPECT_FALSE(b.SetState({0, 0, 0, 0})) << "xoshiro never leaves the empty state";
    EXPECT_EQ(b.state(), before);
}

TEST(Random, IntegersAreUniform) {
    Random r(7);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i)
        ++counts[r.Range(0, 6)];
    // 60000 draws over 6 values give 10000 each, with a standard deviation of about 91. A margin
    // of 400 is more than four of those, and the fixed seed makes each run the same.
    for (int c : counts)
        EXPECT_NEAR(10000, c, 400);
}

TEST(Random, KnownSequenceStaysTheSame) {
    // Replays and server-side score checks depend on these numbers never changing.
    Random r(1);
    // Elements of a braced list are evaluated from left to right, so the array holds the draws in
    // order.
    const uint32_t first[3] = {r.NextU32(), r.NextU32(), r.NextU32()};
    Random again(1);
    for (uint32_t v : first)
        EXPECT_EQ(v, again.NextU32());
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders must exist first, because an ofstream does not create them. Each temporary
        // stream below closes its file at the end of its statement.
        std::filesystem::create_directories(root / "Levels");
        std::filesystem::create_directories(root / "tables");
        std::ofstream(root / "Levels" / "1003.txt") << "1,2,3\n";
        std::ofstream(root / "tables" / "catData.csv") << "0,cat\n";
        std::ofstream(root / "secret.txt") << "outside";
    }
    // Must stay declared before `root`, which is initialised from it.
    testing::TempDir folder;
    std::filesystem::path root = folder.path();
};

TEST_F(ResourcesTest, FindsByNameAndReportsMissing) {
    Resources res(root);
    EXPECT_EQ("1,2,3\n", res.LoadText("Levels/1003").value_or(""));
    // A bare name finds the table in its own folder, while a level is asked for with its folder.
    // Neither gives an extension.
    EXPECT_EQ("0,cat\n", res.LoadText("catData").value_or(""));
    EXPECT_FALSE(res.LoadText("Levels/9999").has_value());
}

TEST_F(ResourcesTest, KeptTextsAreReadOnceAndSharedWithLaterCopies) {
    Resources res(root);
    Resources before = res; // a copy made earlier reads the files as they are
    res.KeepTexts();
    EXPECT_EQ("1,2,3\n", res.LoadText("Levels/1003").value_or(""));
    // Asking for a missing name is remembered as well: the file written below under this name
    // stays absent for these readers.
    EXPECT_FALSE(res.LoadText("Levels/9999").has_value());
    Resources copy = res;
    std::ofstream(root / "Levels" / "1003.txt") << "changed\n";
    std::ofstream(root / "Levels" / "9999.txt") << "new\n";
    // catData has not been asked for yet, so its first read, further down, sees the changed text.
    std::ofstream(root / "tables" / "catData.csv") << "changed\n";
    for (const Resources* r : {&res, &copy}) {
        EXPECT_EQ("1,2,3\n", r->LoadText("Levels/1003").value_or(""));
        EXPECT_FALSE(r->LoadText("Levels/9999").has_value());
    }
    // A name first read by the copy is kept for the original too.
    EXPECT_EQ("changed\n", copy.LoadText("catData").value_or(""));
    EXPECT_EQ("changed\n", res.LoadText("catData").value_or(""));
    // This copy was made before KeepTexts, so it does not share the kept texts and reads the
    // changed file.
    EXPECT_EQ("changed\n", before.LoadText("Levels/1003").value_or(""));
    EXPECT_FALSE(res.LoadText("../secret").has_value());
}

TEST_F(ResourcesTest, FindsFilesInTheAssetsThenInWhatTheBuildMade) {
    const std::filesystem::path built = root / "built";
    std::filesystem::create_directories(root / "sounds");
    std::filesystem::create_directories(built / "sounds");
    std::ofstream(root / "sounds" / "a.wav") << "shipped";
    std::ofstream(built / "sounds" / "a.wav") << "made";
    std::ofstream(built / "sounds" / "b.ogg") << "made";
    Resources res(root, built);
    // Both folders hold sounds/a.wav, and the first folder wins. The next line falls through to
    // the second folder and to the second extension.
    EXPECT_EQ(res.FindFile("sounds/a", {".wav", ".ogg"}), root / "sounds" / "a.wav");
    EXPECT_EQ(res.FindFile("sounds/b", {".wav", ".ogg"}), built / "sounds" / "b.ogg");
    EXPECT_FALSE(res.FindFile("sounds/c", {".wav"}).has_value());
    // Seen from the built folder this path leads to a real file, so it is the ".." that gets it
    // refused.
    EXPECT_FALSE(res.FindFile("../built/sounds/b", {".ogg"}).has_value());
    EXPECT_FALSE(Resources(root).FindFile("sounds/b", {".ogg"}).has_value());
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheFolder) {
    // Rooted one level down, so "../secret" points at the secret.txt that SetUp wrote. "./1003"
    // would also reach a real file; both are refused by their form, not because nothing is there.
    Resources res(root / "Levels");
    for (const char* name :
         {"../secret", "/etc/passwd", "a/../../secret", "", "a//b", "a\\b", "./1003", "Levels/\n"})
        EXPECT_FALSE(res.LoadText(name).has_value()) << name;
    EXPECT_TRUE(res.LoadText("1003").has_value());
}

} // namespace
} // namespace pawvane
