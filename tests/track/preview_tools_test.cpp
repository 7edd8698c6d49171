// The editing-scene tools: the layout preview shows where a layout puts blocks (presence only),
// and shows nothing for a missing layout; the test-item tool puts one copy at each place.
#include "engine_fixture.h"
#include "platform/resources.h"
#include "track/layout_reader.h"
#include "track/level_library.h"
#include "track/map_show_manager.h"
#include "track/test_item_creat.h"

namespace pawvane::testing {
namespace {

// Runs two scene tools for one frame and checks the objects they act on. Preview builds a
// MapShowManager with three lanes of cells, and the tests compare which cells are active with the
// layout text read separately; the other tool is given places and a prefab that counts its own
// calls. Both are set up inside Build, before the StepFrames that the checks depend on.
class PreviewToolsTest : public EngineFixture {
protected:
    // A preview of rows objects per lane, all shown, for map `stage` and layout `levels`.
    MapShowManager& Preview(int stage, int levels, int rows = 9) {
        // The explicit return type keeps this a reference; without it the lambda would return a
        // copy of the component.
        return engine->Build([&]() -> MapShowManager& {
            MapShowManager& m = engine->CreateObject("Preview").AddComponent<MapShowManager>();
            m.stage = stage;
            m.levels = levels;
            for (auto* lane : {&m.obslacleL, &m.obslacleC, &m.obslacleR})
                for (int r = 0; r < rows; ++r)
                    lane->push_back(&engine->CreateObject("cell"));
            return m;
        });
    }
};

TEST_F(PreviewToolsTest, ThePreviewShowsWhereTheLayoutHasBlocks) {
    MapShowManager& m = Preview(1, 30);
    StepFrames(1);
    // 1030 is stage 1 times 1000 plus layout 30, the values given to Preview.
    const auto text = resources.LoadText(LevelResourceName(1030));
    ASSERT_TRUE(text);
    size_t rows = ForEachLayoutRow(*text, 9, [&](size_t i, const LayoutRow& row) {
        EXPECT_EQ(m.obslacleL[i]->activeSelf(), row.left() != 0) << i;
        EXPECT_EQ(m.obslacleC[i]->activeSelf(), row.center() != 0) << i;
        EXPECT_EQ(m.obslacleR[i]->activeSelf(), row.right() != 0) << i;
    });
    // Guards against a layout without rows, for which the comparisons above would never run.
    EXPECT_GT(rows, 0u);
    EXPECT_EQ(MapShowManager::instance, &m);
}

TEST_F(PreviewToolsTest, AMissingLayoutShowsNothingAndChangesNothing) {
    MapShowManager& m = Preview(9, 1);
    StepFrames(1);
    for (GameObject* o : m.obslacleC)
        EXPECT_TRUE(o->activeSelf()) << "left as it was";
}

TEST_F(PreviewToolsTest, TheTestItemToolPutsOneCopyAtEachPlace) {
    int made = 0;
    engine->Build([&] {
        TestItemCreat& t = engine->CreateObject("Tool").AddComponent<TestItemCreat>();
        for (int i = 0; i < 3; ++i) {
            GameObject& at = engine->CreateObject("at");
            at.transform().localPosition = {static_cast<float>(i), 0, 0};
            t.creates.push_back(&at.transform());
        }
        t.gos_ = Prefab("item", [&](Engine& e, Transform* parent) -> GameObject& {
            ++made;
            GameObject& o = e.CreateObject("item", parent);
            // An offset the tool has to overwrite: the final check expects a local position of
            // zero, not 5.
            o.transform().localPosition = {5, 5, 5};
            return o;
        });
    });
    StepFrames(1);
    EXPECT_EQ(made, 3);
    GameObject* item = engine->Find("item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().localPosition, (Vector3{0, 0, 0}));
}

} // namespace
} // namespace pawvane::testing
