// The ranking popup played through its widgets against a local server whose board holds 10,000
// players (tests/support/ranked_board.h): the player's own row in the fixed slot and in the list,
// ties sharing a rank exactly where the server puts them, pages coming in as a finger scrolls,
// and the common dialog's notices when there is no network or no server.
#include "lobby/common_pup_control.h"
#include "lobby/rank_item_slot.h"
#include "lobby/rank_list_pup_control.h"
#include "lobby_fixture.h"
#include "online/http_backend_client.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/recycling_scroll_list.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "ranked_board.h"
#include "scenes/scenes.h"
#include "shell/custom_ui_localize.h"
#include "ui_driver.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

constexpr int kPlayers = 10000;
constexpr const char* kSecret = "5e1d0c7b2a394857a6b5c4d3e2f1a0b9c8d7e6f5a4b3c2d1e0f9a8b7c6d5e4f3";

class RankingScreenTest : public LobbyFixture {
protected:
    RankingScreenTest() : http_(HttpClientOptions{board_.url()}, &device) {
        // The boot signs in on its own when it can: here the test signs in, as the player below.
        device.networkReachable = false;
        backend = &http_;
        Relaunch();
        engine->AddSystem(http_);
        RegisterScenes(*engine);
    }

    // The lobby, signed in as a new player "Me", with a best score when one is given.
    RankListPupControl& OpenAs(std::optional<int> score) {
        UIManager& ui = OpenLobby([&] {
            device.networkReachable = true;
            std::optional<AccountReply> account;
            http_.Register("Me", "device-ranking-me", kSecret,
                           [&](const AccountReply& r) { account = r; });
            EXPECT_TRUE(Await([&] { return account.has_value(); }));
            EXPECT_FALSE(account->hasErrors) << account->error;
            dm().MyUserId(account->userId);
            if (!score) return;
            bool sent = false;
            http_.SendEvent("BestScore_World", {{"Score", *score}}, [&](const EventReply& r) {
                EXPECT_FALSE(r.hasErrors) << r.error;
                sent = true;
            });
            EXPECT_TRUE(Await([&] { return sent; }));
        });
        return *ui.RankPup;
    }

    RankListPupControl& OpenRanking(std::optional<int> score) {
        RankListPupControl& pup = OpenAs(score);
        Tap(Named("RankingButton"));
        EXPECT_TRUE(Await([&] { return pup.built(); }));
        Settle();
        return pup;
    }

    // The rows inside the list's view with their data come, by the position they show.
    static std::map<int, RankItemSlot*> Shown(const RankListPupControl& pup) {
        const Rect view =
            pup.wrapper->transform().parent()->gameObject().GetComponent<Panel>()->worldClipRect();
        std::map<int, RankItemSlot*> shown;
        for (GameObject* row : pup.wrapper->rows()) {
            const Rect r = row->GetComponent<Widget>()->worldRect();
            auto* slot = row->GetComponent<RankItemSlot>();
            if (row->activeInHierarchy() && r.yMin >= view.yMin && r.yMax <= view.yMax &&
                !slot->curRankData.UserId.empty())
                shown[pup.wrapper->DataIndexOf(*row)] = slot;
        }
        return shown;
    }

    std::string Number(int n) const { return engine->localization().FormatNumber(n); }

    // What a row shows of a seeded player at board position `seeded` (the player's own entry
    // above it moves it `below` places down and its rank `below` on).
    void ExpectSeeded(const RankItemSlot& row, int seeded, int below = 0) const {
        SCOPED_TRACE("seeded position " + std::to_string(seeded));
        const int rank = RankedBoard::RankAt(seeded) + below;
        EXPECT_EQ(row.myNickName->text, RankedBoard::NameAt(seeded));
        EXPECT_EQ(row.RanckScoreTxt->text, Number(RankedBoard::ScoreAt(seeded)));
        const bool medal = rank <= 3;
        EXPECT_EQ(row.RankNumImg->gameObject().activeSelf(), medal);
        EXPECT_EQ(row.RankNumTxt->gameObject().activeSelf(), !medal);
        if (medal) {
            EXPECT_EQ(row.RankNumImg->spriteName, "Sprite_Medal" + std::to_string(rank));
        } else {
            EXPECT_EQ(row.RankNumTxt->text, Number(rank));
        }
        EXPECT_FALSE(row.myRankImg->gameObject().activeSelf());
        const auto relay = RankedBoard::RelayAt(seeded);
        for (size_t cell = 0; cell < row.CatImgs.size(); ++cell) {
            const bool filled = cell < relay.size();
            EXPECT_EQ(row.CatImgs[cell]->gameObject().activeSelf(), filled) << "cell " << cell;
            if (!filled) continue;
            char sprite[16];
            std::snprintf(sprite, sizeof sprite, "Sprite_Cat%02d", relay[cell].first);
            EXPECT_EQ(row.CatImgs[cell]->spriteName, sprite);
            EXPECT_EQ(row.CatLevels[cell]->text, Number(relay[cell].second));
        }
    }

    RankedBoard board_{kPlayers};
    HttpBackendClient http_;
};

TEST_F(RankingScreenTest, TheOwnRowAndTiesStandWhereTheServerRanksThem) {
    // The player ties the three at positions 6000 to 6002; user ids order ties, and the player's
    // (hex digits) comes after the seeded ones ("p..."), so the player stands fourth of the tie.
    RankListPupControl& pup = OpenRanking(RankedBoard::ScoreAt(6000));
    EXPECT_EQ(pup.dataSize, kPlayers + 1);
    ASSERT_TRUE(pup.myPositionKnown());
    EXPECT_EQ(pup.myPosition(), 6003);

    // The fixed slot shows the player's row at once, wherever it stands.
    const RankItemSlot& mine = *pup.mySlot;
    EXPECT_EQ(mine.myNickName->text, "Me");
    EXPECT_EQ(mine.RankNumTxt->text, Number(6001));
    EXPECT_EQ(mine.RanckScoreTxt->text, Number(RankedBoard::ScoreAt(6000)));
    EXPECT_TRUE(mine.myRankImg->gameObject().activeSelf());

    // The top: three gold medals for the first tie, then rank 4.
    auto top = Shown(pup);
    ASSERT_GE(top.size(), 5u);
    for (int position = 0; position < 5; ++position)
        ExpectSeeded(*top.at(position), position);
    EXPECT_EQ(top.at(1)->RankNumImg->spriteName, "Sprite_Medal1") << "ties share the medal";

    // "My rank" brings the player's row into the list, marked, among the tie.
    Tap(Named("MyRankButton"));
    ASSERT_TRUE(Await([&] { return Shown(pup).count(6003) && pup.pagesWaiting() == 0; }));
    Settle();
    auto around = Shown(pup);
    const RankItemSlot& row = *around.at(6003);
    EXPECT_TRUE(row.myRankImg->gameObject().activeSelf());
    EXPECT_EQ(row.RankNumTxt->text, Number(6001));
    ASSERT_TRUE(around.count(6002) && around.count(6004));
    ExpectSeeded(*around.at(6002), 6002);
    ExpectSeeded(*around.at(6004), 6003, 1);
}

TEST_F(RankingScreenTest, ScrollingBringsInPagesAsTheirRowsShow) {
    RankListPupControl& pup = OpenRanking(std::nullopt);
    EXPECT_EQ(pup.dataSize, kPlayers);
    EXPECT_FALSE(pup.myPositionKnown());
    EXPECT_TRUE(pup.mySlot->myNickName->text.empty()) << "no score: an empty fixed slot";
    EXPECT_FALSE(pup.mySlot->myRankImg->gameObject().activeSelf());

    // A finger drags the list up until rows of the fourth page show; every row in view shows
    // its own player once its page has come.
    UIDriver finger(*engine);
    int deepest = 0;
    for (int drag = 0; drag < 40 && deepest < 3 * pup.pageSize + 5; ++drag) {
        auto shown = Shown(pup);
        ASSERT_FALSE(shown.empty());
        finger.Drag(shown.begin()->second->gameObject(), {0, 500});
        ASSERT_TRUE(Await([&] { return pup.pagesWaiting() == 0; }));
        StepFrames(2);
        for (const auto& [position, row] : Shown(pup)) {
            ExpectSeeded(*row, position);
            deepest = std::max(deepest, position);
        }
    }
    EXPECT_GE(deepest, 3 * pup.pageSize + 5);
}

TEST_F(RankingScreenTest, WithoutANetworkOrAServerTheCommonDialogSaysSo) {
    struct Case {
        const char* name;
        bool reachable;
        bool serverUp;
        CommonPupType notice;
        const char* key;
    };
    const Case cases[] = {
        {"offline", false, true, CommonPupType::networkoffline, "networkoffline"},
        {"no server", true, false, CommonPupType::networkerror, "networkerror"},
    };
    OpenAs(std::nullopt);
    UIManager* ui = UIManager::instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.networkReachable = c.reachable;
        if (!c.serverUp) board_.Stop();
        Tap(Named("RankingButton"));
        ASSERT_TRUE(Await([&] { return ui->commonPup->curType == c.notice; }));
        Settle();
        EXPECT_EQ(ui->curOpenPopup, static_cast<PopupBase*>(ui->commonPup));
        EXPECT_EQ(ui->commonPup->ContentsTxt->key, c.key);
        EXPECT_FALSE(ui->RankPup->built());
        Tap(Named("OkButton"));
        Settle();
        EXPECT_EQ(ui->curOpenPopup, nullptr);
    }
}

} // namespace
} // namespace pawvane::testing
