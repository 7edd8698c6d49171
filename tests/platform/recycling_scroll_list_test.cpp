// The recycling list: row names with zero-padded creation numbers, an even row count that keeps
// row parity in step with the data, refresh and click callbacks with (row, data index), and
// rows moving to new data as the view scrolls.
#include "platform/prefab.h"
#include "platform/ui/panel.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "ui_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Runs a RecyclingScrollList inside a clipped 400 by 1000 view and checks it through its row
// objects and two callback logs. SetUp wires the view, the row template and the callbacks; each
// test then calls Build before it scrolls, clicks or drags. The callbacks append to refreshed and
// clicked, so a test clears refreshed after Build when it wants to see just the later refills.
class RecyclingScrollListTest : public testing::UIFixture {
protected:
    void SetUp() override {
        GameObject& view = engine.CreateObject("rank view", &root.transform());
        auto& panel = view.AddComponent<Panel>();
        panel.clipping = Clipping::SoftClip;
        panel.SetClipRegion({0, 0}, {400, 1000});
        scroll = &view.AddComponent<ScrollView>();
        GameObject& listObject = engine.CreateObject("list", &view.transform());
        // The clip spans y -500 to 500, and a 100 px row centred at 450 reaches from 400 to 500.
        listObject.transform().localPosition = {0, 450, 0}; // the first row fills the top
        list = &listObject.AddComponent<RecyclingScrollList>();
        // The object is created as "row", but the tests expect names built from the prefab's name,
        // such as RankItem00.
        list->itemTemplate = Prefab("RankItem", [](Engine& e, Transform* parent) -> GameObject& {
            GameObject& row = e.CreateObject("row", parent);
            row.AddComponent<Sprite>().SetSize(400, 100);
            return row;
        });
        list->itemSize = 100;
        list->SetCallbacks(
            [this](GameObject& row, int index) { refreshed.emplace_back(row.name, index); },
            [this](GameObject& row, int index) { clicked.emplace_back(row.name, index); });
    }
    // Joins all digits in the name into one number, so RankItem11 gives 11 and parity 1. The
    // template name must therefore hold no digits of its own.
    int RowDigitsParity(const GameObject& row) const {
        int n = 0;
        for (char c : row.name)
            if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
        return n % 2;
    }

    ScrollView* scroll = nullptr;
    RecyclingScrollList* list = nullptr;
    std::vector<std::pair<std::string, int>> refreshed, clicked;
};

TEST_F(RecyclingScrollListTest, BuildMakesNamedRowsAndRefreshesEachShownIndex) {
    list->Build(30);
    // Ten rows cover the view, two more make twelve.
    ASSERT_EQ(12u, list->rows().size());
    EXPECT_EQ("RankItem00", list->rows().front()->name);
    EXPECT_EQ("RankItem11", list->rows().back()->name);
    ASSERT_EQ(12u, refreshed.size());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(
            std::make_pair("RankItem" + std::string(i < 10 ? "0" : "") + std::to_string(i), i),
            refreshed[static_cast<size_t>(i)]);
    EXPECT_FLOAT_EQ(0, list->scrollProgress());
}

TEST_F(RecyclingScrollListTest, ScrollingMovesRowsToNewDataAndKeepsTheirParity) {
    list->Build(30);
    refreshed.clear();
    // Thirty rows of 100 px are 3000 px; less the 1000 px view that leaves 2000 px to scroll, and
    // half of it is ten rows.
    list->SetScrollProgress(0.5f); // the view's top at row 10
    std::vector<int> indexes;
    for (const auto& r : refreshed)
        indexes.push_back(r.second);
    // Rows 0 to 8 jump twelve places to 12 to 20, while rows 9 to 11 keep their data and get no
    // refresh. The even step of twelve is what keeps each row's parity.
    EXPECT_EQ((std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20}), indexes);
    for (const GameObject* row : list->rows()) {
        const int index = list->DataIndexOf(*row);
        ASSERT_GE(index, 9);
        EXPECT_EQ(index % 2, RowDigitsParity(*row)) << row->name;
    }
    EXPECT_NEAR(0.5f, list->scrollProgress(), 1e-4f);

    refreshed.clear();
    list->SetScrollProgress(1);
    EXPECT_EQ(29, refreshed.back().second);
    list->SetScrollProgress(0);
    EXPECT_EQ(0, list->DataIndexOf(*list->rows().front()));
}

TEST_F(RecyclingScrollListTest, ClicksReportTheRowAndItsDataIndex) {
    list->Build(30);
    list->SetScrollProgress(0.5f);
    GameObject* shown10 = nullptr;
    // Searches by data index because a recycled row's name need not match the index it shows.
    for (GameObject* row : list->rows())
        if (list->DataIndexOf(*row) == 10) shown10 = row;
    ASSERT_NE(nullptr, shown10);
    ui.Click(*shown10);
    ASSERT_EQ(1u, clicked.size());
    EXPECT_EQ(std::make_pair(shown10->name, 10), clicked[0]);
}

TEST_F(RecyclingScrollListTest, RefreshIndexRefillsOnlyTheRowShowingIt) {
    list->Build(30);
    refreshed.clear();
    list->RefreshIndex(3);
    list->RefreshIndex(25); // not shown: nothing
    ASSERT_EQ(1u, refreshed.size());
    EXPECT_EQ(std::make_pair(std::string("RankItem03"), 3), refreshed[0]);
    refreshed.clear();
    list->RefreshAll();
    EXPECT_EQ(12u, refreshed.size());
}

TEST_F(RecyclingScrollListTest, DraggingTheRowsScrollsTheList) {
    list->Build(30);
    refreshed.clear();
    // Moving up 400 px of the 2000 px range gives progress 0.2, so four rows leave at the top.
    ui.Drag(*list->rows()[2], {0, 400});
    EXPECT_NEAR(400.0f / 2000, list->scrollProgress(), 1e-3f);
    ASSERT_FALSE(refreshed.empty()) << "rows above the view moved below it";
    EXPECT_TRUE(clicked.empty()) << "a drag is no click";
}

TEST_F(RecyclingScrollListTest, ShortListsMakeOneRowPerEntryAndRebuildsReuseRows) {
    list->Build(3);
    ASSERT_EQ(3u, list->rows().size());
    // Three rows need one digit, so no zero is padded, unlike in the twelve-row list.
    EXPECT_EQ("RankItem0", list->rows()[0]->name);
    // A smaller rebuild keeps the third row object but deactivates it and clears its data index.
    list->Build(2);
    EXPECT_EQ(3u, list->rows().size());
    EXPECT_FALSE(list->rows()[2]->activeSelf());
    EXPECT_EQ(-1, list->DataIndexOf(*list->rows()[2]));
    list->Build(0);
    EXPECT_EQ(-1, list->DataIndexOf(*list->rows()[0]));
}

} // namespace
} // namespace pawvane
