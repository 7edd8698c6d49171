// Rewarded videos over our house ads: which network shows a video for each mix of ready
// networks, the reward paid once whichever events arrive and in whichever order, early closes,
// and the two purposes played through the lobby (the shop's jewel gift and the game-start video).
#include "data/ads_link.h"
#include "lobby/common_pup_control.h"
#include "lobby/game_start_pup_control.h"
#include "lobby/lobby_buttons.h"
#include "lobby/rewarded_video_screen.h"
#include "lobby_fixture.h"
#include "online/ads_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// The mapState list takes this index as it is, while MapNum is set from what
// UIManager::getMapNumber makes of it.
constexpr int kCloud = 2;
// The jewels one watched video adds, checked against a balance read before the video is shown.
constexpr int kAdJewels = 10;

class RewardedVideoTest : public LobbyFixture {
protected:
    RewardedVideoTest() { Relaunch({}); }
    UIManager& ui() const { return *UIManager::instance; }
    AdsManager& manager() const { return *static_cast<AdsManager*>(AdsLink::instance); }
    // A closed dialog counts as none: curType is read only while the common popup is the open one,
    // so a type left over from an earlier notice can't pass for a new one.
    CommonPupType Dialog() const {
        return ui().curOpenPopup == ui().commonPup ? ui().commonPup->curType : CommonPupType::none;
    }
    void TapSettled(std::string_view name) {
        Tap(Named(name));
        Settle();
    }
    // The game started again over new networks set as given.
    void Relaunch(HouseAdSetup setup) {
        // Overrides the clip length of any setup passed in, so a test that needs a longer clip has
        // to call UseHouseAds and RelaunchGame itself.
        setup.clipSeconds = 1;
        // The networks go in before the game starts again, so that the new game boots over them.
        UseHouseAds(setup);
        RelaunchGame();
    }
    // The lobby over new networks set as given, their first ads loaded.
    void OpenWith(const HouseAdSetup& setup) {
        Relaunch(setup);
        OpenLobby();
        Settle();
    }
    // Watches (or closes early, as set) the clip on screen, then lets its events arrive.
    void WatchClip() {
        // Steps a little past the clip's end: a clip of 1 second gets 1.2 seconds.
        StepSeconds(house()->setup().clipSeconds + 0.2);
        StepFrames(3);
    }

    HouseAds* house() const { return ads.get(); }
};

// Each case starts a new game, plays one clip through and follows the reward: the completion opens
// the gift's dialog and clears the purpose, and the jewels are added only when OK closes that
// dialog.
TEST_F(RewardedVideoTest, TheFirstReadyNetworkShowsAndItsViewPaysOnce) {
    struct Case {
        const char* what;
        bool video, social, rewarded, offerWall; // which networks have an ad
        // Whether the reward event comes after the close event. Two cases differ in this alone and
        // must pay the same.
        bool rewardAfterClose;
        HouseAdNetwork shows;
        bool showsAtFirstCall; // the offer wall needs a first call to prepare its video
    };
    // From case to case the networks ahead in the order lose their ads, so the expected one is the
    // first that still has any.
    const Case cases[] = {
        {"the video network first, even with a social video loaded", true, true, true, true, false,
         HouseAdNetwork::Video, true},
        {"the social video when the video network has none", false, true, true, true, false,
         HouseAdNetwork::Social, true},
        {"the rewarded-video network's ad next, reward then close", false, false, true, true, false,
         HouseAdNetwork::Rewarded, true},
        {"the rewarded-video network's ad, close then reward", false, false, true, true, true,
         HouseAdNetwork::Rewarded, true},
        {"the offer wall last, after a call that prepares it", false, false, false, true, false,
         HouseAdNetwork::OfferWall, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdSetup setup;
        setup.video.fill = c.video;
        setup.social.fill = c.social;
        setup.rewarded.fill = c.rewarded;
        setup.offerWall.fill = c.offerWall;
        setup.rewardAfterClose = c.rewardAfterClose;
        OpenWith(setup);
        // Read after the relaunch, so each case measures its own gain whatever balance the game
        // starts with.
        const int jewels = dm().MyJewel();

        // The purpose has to be set before the video is shown, since it decides what a completion
        // pays.
        dm().curAdsType = AdsType::jewel;
        dm().ShowRewardedVideo();
        if (!c.showsAtFirstCall) {
            EXPECT_FALSE(house()->playing().has_value()) << "nothing to show yet";
            StepFrames(3);
            dm().ShowRewardedVideo();
        }
        // The lines below read through the optional, so the test must stop here when nothing
        // plays.
        ASSERT_TRUE(house()->playing().has_value());
        EXPECT_EQ(house()->playing()->network, c.shows);
        WatchClip();
        EXPECT_EQ(Dialog(), CommonPupType::adsview_2) << "the gift's dialog";
        EXPECT_EQ(dm().curAdsType, AdsType::none);
        TapSettled("OkButton");
        EXPECT_EQ(dm().MyJewel(), jewels + kAdJewels) << "paid when its dialog closes";

        // Nothing of that view can pay again: no dialog opens for a second completion.
        StepSeconds(1);
        EXPECT_EQ(Dialog(), CommonPupType::none);
        EXPECT_EQ(dm().MyJewel(), jewels + kAdJewels);
    }
}

// The purpose tells the outcomes apart as well as the dialog does: a paid view clears it, an
// unpaid one leaves it at jewel.
TEST_F(RewardedVideoTest, AnEarlyCloseOfTheRewardedNetworkStillPaysAndOfTheOthersDoesNot) {
    struct Case {
        const char* what;
        HouseAdNetwork network;
        bool pays;
    };
    const Case cases[] = {
        {"the video network's skipped view", HouseAdNetwork::Video, false},
        {"the social video closed early", HouseAdNetwork::Social, false},
        {"the rewarded-video network's ad closed early", HouseAdNetwork::Rewarded, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HouseAdSetup setup;
        // Only the two networks asked first are switched. With both empty, the rewarded-video
        // network shows from its default setup, which the third case relies on.
        setup.video.fill = c.network == HouseAdNetwork::Video;
        setup.social.fill = c.network == HouseAdNetwork::Social;
        // Set on all three, so whichever network shows is the one that closes early.
        setup.video.closesEarly = setup.social.closesEarly = setup.rewarded.closesEarly = true;
        OpenWith(setup);
        dm().curAdsType = AdsType::jewel;
        dm().ShowRewardedVideo();
        ASSERT_TRUE(house()->playing().has_value());
        EXPECT_EQ(house()->playing()->network, c.network);
        WatchClip();
        EXPECT_EQ(Dialog() == CommonPupType::adsview_2, c.pays);
        EXPECT_EQ(dm().curAdsType, c.pays ? AdsType::none : AdsType::jewel)
            << "an unpaid purpose waits for a later completion";
    }
}

TEST_F(RewardedVideoTest, TheClipsScreenCountsDownAndClosesByItsButtonOrTheBackKey) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "the back key" : "the close button");
        HouseAdSetup setup;
        setup.clipSeconds = 3;
        // The fixture's Relaunch would cut the clip to 1 second, too short to see the countdown go
        // from 3 to 2.
        UseHouseAds(setup);
        RelaunchGame();
        OpenLobby();
        // Looked up again on each pass, because the relaunch and the new lobby come first.
        const GameObject& panel = *ui().rewardedVideo->panel;
        EXPECT_FALSE(panel.activeInHierarchy());
        dm().curAdsType = AdsType::jewel;
        dm().ShowRewardedVideo();
        StepFrames(2);
        EXPECT_TRUE(panel.activeInHierarchy());
        // Fixes the language the expected texts are written in; the frame after it lets the label
        // be rewritten. Part of a second counts as a whole one: a few frames into the clip it
        // still reads 3, and a second later 2.
        engine->localization().SetLanguage("English");
        StepFrames(1);
        EXPECT_EQ(Named("RewardedVideoCountdown").GetComponent<Label>()->text, "Reward in 3 s");
        StepSeconds(1);
        EXPECT_EQ(Named("RewardedVideoCountdown").GetComponent<Label>()->text, "Reward in 2 s");
        Tap(Named("ShopTab")); // under the screen: nothing happens
        EXPECT_EQ(ui().saveCid, LobbyViewBtn::kHome);
        // The tap on the covered tab must not have ended the clip either, or the close below would
        // prove nothing.
        ASSERT_TRUE(house()->playing().has_value());
        if (byKey)
            Key(KeyCode::Escape);
        else
            Tap(Named("RewardedVideoClose"));
        StepFrames(3);
        EXPECT_FALSE(panel.activeInHierarchy());
        EXPECT_EQ(Dialog(), CommonPupType::none) << "a skipped video pays nothing";
        EXPECT_EQ(dm().curAdsType, AdsType::jewel);
        // The back key must be used up by the clip's screen: the lobby stays and no popup opens
        // behind it.
        EXPECT_EQ(Scene(), static_cast<int>(SceneEnum::Lobby));
        EXPECT_EQ(ui().curOpenPopup, nullptr);
    }
}

// A clip watched to its end pays by the purpose alone, so with none set there is no dialog, no
// jewel and no change of scene.
TEST_F(RewardedVideoTest, ACompletionWithNoPurposeChangesNothing) {
    OpenWith({});
    const int jewels = dm().MyJewel();
    dm().curAdsType = AdsType::none;
    dm().ShowRewardedVideo();
    WatchClip();
    EXPECT_EQ(Dialog(), CommonPupType::none);
    EXPECT_EQ(dm().MyJewel(), jewels);
    EXPECT_EQ(Scene(), static_cast<int>(SceneEnum::Lobby));
}

// Here the purpose is not set by hand. The offer opens a question, its Yes starts the clip, the
// completion opens the gift's dialog, and its OK pays.
TEST_F(RewardedVideoTest, TheShopsVideoOfferPaysTenJewelsThroughItsDialogs) {
    OpenWith({});
    Tap(Named("ShopTab"));
    Settle();
    const int jewels = dm().MyJewel();
    TapSettled("VideoOffer");
    EXPECT_EQ(Dialog(), CommonPupType::adsview_1);
    TapSettled("YesButton");
    ASSERT_TRUE(house()->playing().has_value());
    WatchClip();
    EXPECT_EQ(Dialog(), CommonPupType::adsview_2);
    TapSettled("OkButton");
    EXPECT_EQ(dm().MyJewel(), jewels + kAdJewels);
}

TEST_F(RewardedVideoTest, TheGameStartVideoStartsThePaidMapWithoutItsGold) {
    OpenWith({});
    // Opened a second time, now with a step that opens the map and chooses it. This has to follow
    // OpenWith, whose relaunch starts the game again.
    OpenLobby([this] {
        dm().setUserStateListData(DataListType::mapState, kCloud, 1);
        dm().MapNum(UIManager::getMapNumber(kCloud));
    });
    Settle();
    const int gold = dm().MyGold();
    TapSettled("StartButton");
    auto& pup = *static_cast<GameStartPupControl*>(ui().GameStartPup);
    ASSERT_EQ(ui().curOpenPopup, &pup);
    EXPECT_TRUE(pup.adsBtn->isEnabled()) << "the video network has a video ready";
    // A plain tap without settling, so the purpose and the clip are checked at once.
    Tap(Named("VideoButton"));
    EXPECT_EQ(dm().curAdsType, AdsType::gamestart);
    ASSERT_TRUE(house()->playing().has_value());
    WatchClip();
    // No dialog stands between this reward and the run, so time alone brings the main scene.
    StepSeconds(1);
    EXPECT_EQ(Scene(), static_cast<int>(SceneEnum::Main));
    EXPECT_EQ(dm().MyGold(), gold) << "no gold taken";
}

// With no networks at all, the offer answers with the not-ready notice in place of its usual
// question, so no clip can be asked for.
TEST_F(RewardedVideoTest, OfflineNothingIsReady) {
    UseHouseAds(std::nullopt);
    RelaunchGame();
    OpenLobby();
    Tap(Named("ShopTab"));
    Settle();
    TapSettled("VideoOffer");
    EXPECT_EQ(Dialog(), CommonPupType::adsnotready);
    EXPECT_FALSE(dm().isAdsReady());
}

} // namespace
} // namespace pawvane::testing
