/*
 * Plays the language popup against the stored "Language" preference, the engine's localization and
 * a localized label. The fixture makes the profile, the backdrop and the options popup first;
 * Build adds the language popup later, so a test can store a name before the popup is created. A
 * taken toggle runs ClickLangBtn, whose effect is then read in the marked toggle, the current
 * language, the stored name and the label's text. The front popup is held in a static that tests
 * share, so the fixture clears it at both ends.
 */
#include "data/data_manager.h"
#include "engine_fixture.h"
#include "lobby/language_select_pup_control.h"
#include "platform/headless_systems.h"
#include "platform/ui/label.h"
#include "platform/ui/toggle.h"
#include "popup_test_scene.h"
#include "shell/custom_ui_localize.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

class LanguageSelectTest : public testing::EngineFixture {
protected:
    LanguageSelectTest() {
        PopupBase::openPopupRecord = nullptr;
        PopupBase::SetOpenPopup(nullptr);
        // The popup reads and writes the language through the profile.
        engine->Build([&] { engine->CreateObject("Data").AddComponent<DataManager>(); });
        backdrop = testing::MakeBackdrop(*engine);
        options = &testing::MakePopup<PopupBase>(*engine, backdrop, popupEnum::Option, "Options");
    }
    // This body runs before the base fixture is torn down, so the static stops pointing at a popup
    // while the engine still exists.
    ~LanguageSelectTest() override { PopupBase::SetOpenPopup(nullptr); }

    // The popup as the options screen holds it: five toggles in one group, bound to
    // ClickLangBtn, and a localized label to watch.
    void Build() {
        popup = &testing::MakePopup<LanguageSelectPupControl>(
            *engine, backdrop, popupEnum::LanguageSelect, "Language");
        engine->Build([&] {
            popup->myParent = options;
            // The toggles follow the order of kLanguages, and the tests rely on it: 0 Korean, 1
            // English, 2 Japanese, 3 Chinese, 4 Russian.
            for (std::string_view name : Localization::kLanguages) {
                GameObject& o = engine->CreateObject(std::string(name), &popup->transform());
                Toggle& t = o.AddComponent<Toggle>();
                t.group = 8;
                // The callback passes no index, so ClickLangBtn must work out the choice from the
                // popup's own state.
                t.onChange.push_back([this] { popup->ClickLangBtn(); });
                popup->mySelectLangs.push_back(&t);
                popup->myLangTxts.emplace_back(name);
            }
            GameObject& l = engine->CreateObject("Title");
            label = &l.AddComponent<Label>();
            l.AddComponent<CustomUILocalize>().key = "Map1";
        });
        StepFrames(1);
    }
    int MarkedIndex() const {
        int on = -1, count = 0;
        for (size_t i = 0; i < popup->mySelectLangs.size(); ++i)
            if (popup->mySelectLangs[i]->value()) {
                on = static_cast<int>(i);
                ++count;
            }
        // None marked and several marked both give -2, so a matching index also proves that the
        // group holds a single choice.
        return count == 1 ? on : -2;
    }
    std::string_view CurrentLanguage() { return engine->localization().language(); }

    testing::Backdrop backdrop;
    PopupBase* options = nullptr;
    LanguageSelectPupControl* popup = nullptr;
    Label* label = nullptr;
};

TEST_F(LanguageSelectTest, CreationMarksTheStoredLanguageAndSetsIt) {
    prefs->SetString("Language", "Japanese");
    Build();
    EXPECT_EQ(MarkedIndex(), 2);
    EXPECT_EQ(CurrentLanguage(), "Japanese");
    EXPECT_EQ(label->text, "森 ");
}

TEST_F(LanguageSelectTest, AnyOtherStoredNameOpensOnKoreanAndNoneOnEnglish) {
    for (const char* stored : {"Klingon", "", "english"}) {
        SCOPED_TRACE(stored);
        prefs->SetString("Language", stored);
        // The first name is stored before the popup exists; the later ones are met by the popup
        // already built, which must read the preference again at CallPupTPTS.
        if (!popup) Build();
        popup->CallPupTPTS();
        EXPECT_EQ(MarkedIndex(), 0);
        EXPECT_EQ(CurrentLanguage(), "Korean");
        EXPECT_EQ(prefs->GetString("Language"), stored); // marking does not choose
        popup->ClosePupTPTS();
    }
    // Nothing stored reads as English, as the boot reads it.
    prefs->DeleteKey("Language");
    // A missing key differs from the empty string tried above: that one opened on Korean, this one
    // on English.
    popup->CallPupTPTS();
    EXPECT_EQ(MarkedIndex(), 1);
    EXPECT_EQ(CurrentLanguage(), "English");
}

TEST_F(LanguageSelectTest, TakingAToggleSwitchesEveryTextAndStoresTheChoice) {
    prefs->SetString("Language", "English");
    Build();
    popup->CallPupTPTS();
    EXPECT_EQ(label->text, "Forest ");
    popup->mySelectLangs[4]->OnClick();
    EXPECT_EQ(MarkedIndex(), 4);
    EXPECT_EQ(CurrentLanguage(), "Russian");
    EXPECT_EQ(prefs->GetString("Language"), "Russian");
    EXPECT_EQ(label->text, "Лес ");

    popup->mySelectLangs[3]->OnClick();
    EXPECT_EQ(prefs->GetString("Language"), "Chinese");
    EXPECT_EQ(label->text, "森林 ");
    popup->mySelectLangs[3]->OnClick(); // the one that is on stays on
    EXPECT_EQ(MarkedIndex(), 3);

    // Called with no toggle on (a group that lost its choice) it takes nothing.
    for (Toggle* t : popup->mySelectLangs)
        t->Set(false, false);
    // With nothing marked the call must leave the language as the last tap set it.
    popup->ClickLangBtn();
    EXPECT_EQ(CurrentLanguage(), "Chinese");
}

TEST_F(LanguageSelectTest, ClosingGivesTheBackKeyBackToTheOptionsATenthLater) {
    Build();
    options->CallPupTPTS();
    popup->CallPupTPTS();
    EXPECT_EQ(PopupBase::OpenPopup(), popup);
    EXPECT_EQ(backdrop.click->CurPopup, options); // the options keep the backdrop

    popup->ClosePupTPTS();
    EXPECT_EQ(PopupBase::OpenPopup(), nullptr);
    StepSeconds(0.05);
    EXPECT_EQ(PopupBase::OpenPopup(), nullptr);
    // The two steps add up to 0.12 seconds, just past the tenth; after the first, at 0.05, the
    // options must not be back yet.
    StepSeconds(0.07);
    EXPECT_EQ(PopupBase::OpenPopup(), options);
    EXPECT_FALSE(popup->IsInvoking("SetParentPup"));

    // Called at once, it cancels the pending call.
    popup->CallPupTPTS();
    popup->ClosePupTPTS();
    // No time passes between closing and this call, so the options can only be back through the
    // call itself.
    popup->SetParentPup();
    EXPECT_EQ(PopupBase::OpenPopup(), options);
    EXPECT_FALSE(popup->IsInvoking("SetParentPup"));
}

} // namespace
} // namespace pawvane
