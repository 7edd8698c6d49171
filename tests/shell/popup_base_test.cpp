/*
 * Checks how opening and closing a popup drive its position and scale tweens, the shared backdrop,
 * the record of the open popup and the tap sound. The fixture builds a sound manager and one
 * backdrop in a new engine, and each test adds popups wired to that backdrop. Tests read tween
 * state right after a call, mostly without stepping frames. The open-popup record and the sound
 * manager instance are static, so they outlive an engine and are reset around the tests.
 */
#include "engine_fixture.h"
#include "platform/headless_systems.h"
#include "popup_test_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pawvane {
namespace {

using ::testing::ElementsAre;

class PopupBaseTest : public testing::EngineFixture {
protected:
    PopupBaseTest() {
        // The external record is unhooked before the open popup is cleared, so the clearing cannot
        // write through a pointer left by another test.
        PopupBase::openPopupRecord = nullptr;
        PopupBase::SetOpenPopup(nullptr);
        SoundManager::instance = nullptr;
        testing::MakeSoundManager(*engine);
        backdrop = testing::MakeBackdrop(*engine);
    }
    ~PopupBaseTest() override {
        // One test points the record at a local variable, which is gone by the time this
        // destructor runs. Dropping that pointer first keeps SetOpenPopup() away from it.
        PopupBase::openPopupRecord = nullptr;
        PopupBase::SetOpenPopup(nullptr);
    }
    PopupBase& Popup(popupEnum kind, const std::string& name = "Popup") {
        return testing::MakePopup<PopupBase>(*engine, backdrop, kind, name);
    }
    // The direction alone is not enough: a tween that is not running must count as neither forward
    // nor reverse.
    static bool Forward(const Tweener* t) { return t->isPlaying() && t->direction() > 0; }
    static bool Reverse(const Tweener* t) { return t->isPlaying() && t->direction() < 0; }

    testing::Backdrop backdrop;
};

TEST_F(PopupBaseTest, OpeningWithBackdropRecordsThePopupAndTargetsTheBackdrop) {
    PopupBase& popup = Popup(popupEnum::Option);
    popup.CallPupTPTS();
    EXPECT_TRUE(Forward(popup.myTp));
    EXPECT_TRUE(Forward(popup.myTs));
    EXPECT_TRUE(Forward(backdrop.slide));
    EXPECT_EQ(backdrop.click->CurPopup, &popup);
    EXPECT_EQ(PopupBase::OpenPopup(), &popup);

    popup.ClosePupTPTS();
    EXPECT_TRUE(Reverse(popup.myTp));
    EXPECT_TRUE(Reverse(popup.myTs));
    EXPECT_TRUE(Reverse(backdrop.slide));
    EXPECT_EQ(backdrop.click->CurPopup, nullptr);
    EXPECT_EQ(PopupBase::OpenPopup(), nullptr);

    // Each opening and closing sounds popup tap 1.
    StepFrames(1);
    EXPECT_THAT(systems->audio.OneShotsPlayed(), ElementsAre("tap_popup", "tap_popup"));
}

TEST_F(PopupBaseTest, KindsWithoutBackdropLeaveItAndItsTargetAlone) {
    PopupBase& under = Popup(popupEnum::Option, "Options");
    under.CallPupTPTS();
    for (popupEnum kind : {popupEnum::UserLevelUp, popupEnum::LanguageSelect, popupEnum::Credit,
                           popupEnum::CatInfo}) {
        SCOPED_TRACE(static_cast<int>(kind));
        PopupBase& popup = Popup(kind);
        popup.CallPupTPTS();
        EXPECT_EQ(PopupBase::OpenPopup(), &popup);
        EXPECT_EQ(backdrop.click->CurPopup, &under);
        EXPECT_TRUE(Forward(backdrop.slide));
        popup.ClosePupTPTS();
        EXPECT_EQ(PopupBase::OpenPopup(), nullptr); // closing either clears the record
        EXPECT_EQ(backdrop.click->CurPopup, &under);
        EXPECT_TRUE(Forward(backdrop.slide));
        // Closing the popup emptied the record, so the Option popup is opened again to give the
        // next kind the same starting state.
        under.CallPupTPTS();
    }
}

TEST_F(PopupBaseTest, TheNicknamePopupIsNeverTheOpenPopup) {
    PopupBase& nick = Popup(popupEnum::NickSetting);
    nick.CallPupTPTS();
    EXPECT_TRUE(Forward(nick.myTp));
    EXPECT_EQ(PopupBase::OpenPopup(), nullptr);
    EXPECT_FALSE(backdrop.slide->isPlaying());
    PopupBase& other = Popup(popupEnum::Option);
    other.CallPupTPTS();
    // The nickname popup closes while another is recorded, which shows that its closing does not
    // clear the record either.
    nick.ClosePupTPTS();
    EXPECT_EQ(PopupBase::OpenPopup(), &other);
}

TEST_F(PopupBaseTest, TheSlideOnlyOperationsKeepTheRecord) {
    PopupBase& open = Popup(popupEnum::Option, "Open");
    open.CallPupTPTS();
    PopupBase& credits = Popup(popupEnum::Credit, "Credits");
    PopupBase& info = Popup(popupEnum::keyInfo, "Info");
    // Opening the first popup left the backdrop sliding forward. It is stopped here so that the
    // checks below see only what CallPup() does.
    backdrop.slide->SetEnabled(false);
    credits.CallPup();
    EXPECT_TRUE(Forward(credits.myTp));
    EXPECT_FALSE(credits.myTs->isPlaying());
    EXPECT_FALSE(backdrop.slide->isPlaying()); // drawn without the backdrop
    info.CallPup();
    EXPECT_TRUE(Forward(backdrop.slide));
    info.ClosePup();
    EXPECT_TRUE(Reverse(backdrop.slide));
    EXPECT_EQ(PopupBase::OpenPopup(), &open);
    EXPECT_EQ(backdrop.click->CurPopup, &open);
}

TEST_F(PopupBaseTest, ATapOnTheBackdropClosesItsPopup) {
    backdrop.click->OnClick(); // no target: nothing happens
    PopupBase& popup = Popup(popupEnum::MissionList);
    popup.CallPupTPTS();
    backdrop.click->OnClick();
    EXPECT_TRUE(Reverse(popup.myTp));
    EXPECT_EQ(PopupBase::OpenPopup(), nullptr);
    EXPECT_EQ(backdrop.click->CurPopup, nullptr);
}

TEST_F(PopupBaseTest, TheRecordCanLiveInTheLobbyController) {
    PopupBase* curOpenPopup = nullptr; // as UIManager::curOpenPopup
    PopupBase::openPopupRecord = &curOpenPopup;
    PopupBase& popup = Popup(popupEnum::RankList);
    popup.CallPupTPTS();
    EXPECT_EQ(curOpenPopup, &popup);
    EXPECT_EQ(PopupBase::OpenPopup(), &popup);
    // The outside variable is the record itself, not a copy: clearing it directly is at once
    // visible through OpenPopup().
    curOpenPopup = nullptr;
    EXPECT_EQ(PopupBase::OpenPopup(), nullptr);
}

} // namespace
} // namespace pawvane
