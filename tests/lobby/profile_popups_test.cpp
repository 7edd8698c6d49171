// The lobby's profile and options popups over a booted profile, played by taps and keys: the
// level-up popup (its lock, its reward, opening again while levels remain, the relay slots it
// opens), the player's card, the sound switches, the language change relabelling what is open,
// the credits with the back key's rule for them, the rating request and the info notes.
#include "data/cat_data_manager.h"
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_select_btn.h"
#include "lobby/level_stat_text.h"
#include "lobby/option_pup_control.h"
#include "lobby/user_level_up_pup_control.h"
#include "lobby_fixture.h"
#include "object_path.h"
#include "platform/audio_source.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "shell/sound_manager.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Tests arrange the profile in the callback given to OpenLobby, then act by object name with Tap
// and Key, and check both the stored data and what the screen shows. The helpers here find popup
// children by path, read their labels, and turn level table rows and slot states into plain values
// for the checks.
class ProfilePopupsTest : public LobbyFixture {
protected:
    // The object at a path of names under `from` ("MusicSwitch/State").
    static GameObject& In(const GameObject& from, std::string_view path) {
        // The search begins at a given object because child names such as Title and CloseButton
        // repeat between popups.
        return ObjectAt(from, path);
    }
    GameObject& In(std::string_view popup, std::string_view path) const {
        return In(Named(popup), path);
    }
    // Returns a reference to the label's own text, so it shows later changes to that label; copy
    // it to compare before and after. The object at the path must carry a Label, since the
    // component is used unchecked.
    const std::string& TextOf(std::string_view popup, std::string_view path) const {
        return In(popup, path).GetComponent<Label>()->text;
    }
    // The text a keyed label shows in the current language (a key without a word: the text and
    // a space).
    std::string Keyed(std::string_view key) const { return engine->localization().Text(key) + " "; }
    // Level `level` with `exp` experience (the setters add).
    void SetLevel(int level, int exp) {
        // The wanted value minus the present one is passed, so the starting profile does not
        // matter: from level 3 with 40 experience, SetLevel(9, 0) adds 6 and -40.
        dm().MyLevel(level - dm().MyLevel());
        dm().CurLevelExp(exp - dm().CurLevelExp());
    }
    // The experience needed to leave `level`, which must have a row in the table. The last row,
    // level 20, needs 0.
    int Need(int level) const { return dm().getCurLevelData(level)->NextLevelEXP; }
    int Reward(int level) const { return dm().getCurLevelData(level)->LevelUpRewardGold; }
    // A stored 1 means locked; any other value counts as open. This reads the profile, so tests
    // compare the slot button's IsLock separately.
    bool SlotLocked(int slot) const {
        return dm().getUserStateListData(DataListType::selectCatSlotList, slot) == 1;
    }
    // Searches the whole log of one-shots, so a test asking about one tap must clear the log just
    // before it.
    bool Heard(std::string_view clip) const {
        const auto played = systems->audio.OneShotsPlayed();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }
};

TEST_F(ProfilePopupsTest, TheLevelUpPopupOpensAgainWhileLevelsRemainAndPaysEachLevel) {
    // Kept outside the callback so the checks after each level can subtract from the same sum.
    int exp = 0;
    UIManager& ui = OpenLobby([&, this] {
        // The first claim takes Need(9) and leaves Need(10) + 100, enough for a second popup. The
        // second takes Need(10) and leaves 100, too little for a third.
        exp = Need(9) + Need(10) + 100; // two levels and a little more
        SetLevel(9, exp);
        // Adding the negated balance brings the gold to 0, so the later totals are made of rewards
        // alone.
        dm().MyGold(-dm().MyGold());
    });
    UserLevelUpPupControl& pup = *ui.LevelupPup;
    ASSERT_EQ(ui.curOpenPopup, &pup) << "the lobby's start opened it";
    // The popup names the level about to be reached while the profile is still at 9. Its reward
    // comes from the row of the level being left.
    EXPECT_EQ(pup.LevelInfos[0]->text, "10");
    EXPECT_EQ(pup.levelUpReward->text, engine->localization().FormatNumber(Reward(9)));

    Tap(Named("TapToClose"));
    EXPECT_EQ(dm().MyLevel(), 10);
    EXPECT_EQ(dm().CurLevelExp(), exp - Need(9));
    EXPECT_EQ(dm().MyGold(), Reward(9));
    EXPECT_FALSE(SlotLocked(2)) << "level 10 opens relay slot 2";
    // The unlock has to reach three places: the stored slot state, the button's flag and the lock
    // object drawn over it.
    EXPECT_FALSE(ui.CatBtnArr[2]->IsLock);
    EXPECT_FALSE(ui.CatBtnArr[2]->LockObj->activeSelf());
    EXPECT_TRUE(SlotLocked(3));
    ASSERT_EQ(ui.curOpenPopup, &pup) << "open again: the experience left reaches level 11";
    EXPECT_EQ(pup.LevelInfos[0]->text, "11");

    // Locked for a moment after it opens: a tap and the back key do nothing.
    Tap(Named("TapToClose"));
    Key(KeyCode::Escape);
    EXPECT_EQ(dm().MyLevel(), 10);
    // Waits just the lock time, so input must count again as soon as it has passed. Escape then
    // claims the level as a tap does, paying Reward(10) on top of Reward(9).
    StepSeconds(UserLevelUpPupControl::kLockSeconds);
    Key(KeyCode::Escape);
    EXPECT_EQ(dm().MyLevel(), 11);
    EXPECT_EQ(dm().CurLevelExp(), 100);
    EXPECT_EQ(dm().MyGold(), Reward(9) + Reward(10));
    EXPECT_EQ(ui.curOpenPopup, nullptr) << "the last one hands the record back";
    EXPECT_TRUE(SlotLocked(3));

    // The header shows where the levels left the profile.
    EXPECT_EQ(ui.UserLevelDatas[0]->text, "11");
    EXPECT_EQ(ui.UserLevelDatas[1]->text, "100/" + engine->localization().FormatNumber(Need(11)));
    EXPECT_EQ(ui.GameMoneysData[0]->text,
              engine->localization().FormatNumber(Reward(9) + Reward(10)));
    // A further second leaves room for a late reopening to show itself.
    StepSeconds(1);
    EXPECT_EQ(dm().MyLevel(), 11) << "no third level";
}

TEST_F(ProfilePopupsTest, RelaySlotsOpenAtTheirLevelsOnly) {
    struct Case {
        int from; // the level left
        bool slot2Locked, slot3Locked;
    };
    // The tap brings the player to `from` + 1, so leaving 9 opens slot 2 at level 10 and leaving
    // 14 opens slot 3 at level 15. The rows from 10, 15 and 19 show that a slot opens only on
    // arrival at its own level: a slot still locked at level 11 stays locked.
    const Case cases[] = {{8, true, true},   {9, false, true}, {10, true, true},
                          {14, true, false}, {15, true, true}, {19, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from level " + std::to_string(c.from));
        UIManager& ui = OpenLobby([&, this] {
            // Exactly the needed experience, so meeting the amount is enough to level up and
            // nothing is carried over.
            SetLevel(c.from, Need(c.from));
            // Both slots are locked again for each case, so a slot found open afterwards was
            // opened by this level-up and not by an earlier round.
            for (int slot : {2, 3})
                dm().setUserStateListData(DataListType::selectCatSlotList, slot, 1);
        });
        ASSERT_EQ(ui.curOpenPopup, ui.LevelupPup);
        Tap(Named("TapToClose"));
        EXPECT_EQ(dm().MyLevel(), c.from + 1);
        EXPECT_EQ(SlotLocked(2), c.slot2Locked);
        EXPECT_EQ(SlotLocked(3), c.slot3Locked);
        EXPECT_EQ(ui.CatBtnArr[2]->IsLock, c.slot2Locked);
        EXPECT_EQ(ui.CatBtnArr[3]->IsLock, c.slot3Locked);
    }
}

TEST_F(ProfilePopupsTest, AtTheTopOfTheTableTheLevelUpShowsItsLevelTwiceAndStillPays) {
    const int rows = 20;
    UIManager& ui = OpenLobby([&, this] {
        dm().UserMaxLevel = rows + 1; // a lobby that allows one level past the table
        SetLevel(rows, 0);
        dm().MyGold(-dm().MyGold());
    });
    // Ties the constant to the loaded table; with more rows, level 20 would no longer be the top.
    ASSERT_EQ(static_cast<int>(dm().LevelDataList.size()), rows);
    ASSERT_EQ(ui.curOpenPopup, ui.LevelupPup) << "0 needed at the last row";
    const UserLevelUpPupControl& pup = *ui.LevelupPup;
    EXPECT_EQ(pup.levelUpReward->text, "-");
    // Entries 1 to 3 describe the level left and entries 4 to 6 the level reached. Level 21 has no
    // row, so entry 1 must equal 4, 2 equal 5 and 3 equal 6.
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(pup.LevelInfos[static_cast<size_t>(row)]->text,
                  pup.LevelInfos[static_cast<size_t>(row + 3)]->text);
    EXPECT_EQ(pup.cookieImg[0]->spriteName, pup.cookieImg[1]->spriteName);
    Tap(Named("TapToClose"));
    // The reward label shows only a dash, yet the gold of row 20 is still paid.
    EXPECT_EQ(dm().MyGold(), Reward(rows));
}

TEST_F(ProfilePopupsTest, ALevelReachedOverTheCatCardHandsTheCardBackItsRecord) {
    UIManager& ui = OpenLobby([this] {
        dm().setUserStateListData(DataListType::catState, 3, static_cast<int>(CatState::buy));
        const CatLevelData* next = CatDataManager::instance->getCatNextLevelData(3);
        // Guards the reads of `next` below. A failed ASSERT returns from this callback only, not
        // from the test body.
        ASSERT_NE(next, nullptr);
        // MyGold adds, so the price is covered on top of whatever the profile holds, while the
        // piece count is set to exactly what the upgrade takes.
        dm().MyGold(next->cLVUPPrice);
        dm().setUserStateListData(DataListType::catPiece, 3, next->cLVUPPieceCount);
        // One point short of level 2, so any experience gained from the cat's upgrade is enough to
        // open the level-up popup over the card.
        SetLevel(1, Need(1) - 1); // the cat's experience takes the player over
    });
    Tap(Named("CatsTab"));
    Settle();
    Tap(Named("CatInvCard_3"));
    Tap(Named("UpgradeButton"));
    Settle();
    ASSERT_EQ(ui.curOpenPopup, ui.CatInfoPup);
    Tap(Named("LevelUpButton"));
    ASSERT_EQ(ui.curOpenPopup, ui.LevelupPup);
    // The level-up popup remembers the card it covered in prePopup. Closing gives curOpenPopup
    // back to the card and clears prePopup, so the next Escape acts on the card.
    EXPECT_EQ(ui.LevelupPup->prePopup, ui.CatInfoPup);
    Settle();
    Tap(Named("TapToClose"));
    EXPECT_EQ(dm().MyLevel(), 2);
    EXPECT_EQ(ui.curOpenPopup, ui.CatInfoPup) << "the back key closes the card next";
    EXPECT_EQ(ui.LevelupPup->prePopup, nullptr);
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, nullptr);
}

TEST_F(ProfilePopupsTest, TheHeaderOpensThePlayersCard) {
    struct Case {
        int level, exp;
        const char* name;
    };
    // An ordinary row, a long name with experience large enough for digit grouping, and the last
    // row, which needs no experience.
    const Case cases[] = {{1, 30, "Mittens"}, {12, 1234, "Wwwwwwwwwwwww"}, {20, 0, "Top"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        OpenLobby([&, this] {
            SetLevel(c.level, c.exp);
            dm().MyName(c.name);
        });
        Tap(Named("ProfileButton"));
        Settle();
        const LevelData& row = *dm().getCurLevelData(c.level);
        const Localization& loc = engine->localization();
        EXPECT_EQ(TextOf("UserInfoPup", "NameValue"), c.name);
        EXPECT_EQ(TextOf("UserInfoPup", "LevelValue"), std::to_string(c.level));
        const ProgressBar& bar = *In("UserInfoPup", "ExpBar").GetComponent<ProgressBar>();
        // A last row needing 0 cannot be a divisor, so the card shows a dash and a full bar in
        // place of a fraction.
        if (row.NextLevelEXP > 0) {
            EXPECT_EQ(TextOf("UserInfoPup", "ExpBar/ExpValue"),
                      loc.FormatNumber(c.exp) + "/" + loc.FormatNumber(row.NextLevelEXP));
            EXPECT_FLOAT_EQ(bar.value(), float(c.exp) / float(row.NextLevelEXP));
        } else {
            EXPECT_EQ(TextOf("UserInfoPup", "ExpBar/ExpValue"), "-");
            EXPECT_FLOAT_EQ(bar.value(), 1);
        }
        EXPECT_EQ(In("UserInfoPup", "Cookie").GetComponent<Sprite>()->spriteName, row.CookieImg);
        EXPECT_EQ(TextOf("UserInfoPup", "CookieScoreValue"),
                  level_stat_text::CookieScore(row.AddScore, loc));
        EXPECT_EQ(TextOf("UserInfoPup", "GoldBonusValue"), std::to_string(row.GoldBonus) + "%");
        EXPECT_EQ(TextOf("UserInfoPup", "DamageDownValue"),
                  level_stat_text::Percent(row.DamageDecrease));
        Tap(In("UserInfoPup", "CloseButton"));
        EXPECT_EQ(UIManager::instance->curOpenPopup, nullptr);
    }
}

TEST(LevelStatTextTest, NumbersReadAsThePopupsWriteThem) {
    Localization loc;
    struct Case {
        double value;
        const char* plain;
        const char* percent;
        const char* cookie;
    };
    // The columns part at 1000, where only the cookie score is grouped, and at 1234.5, which it
    // also rounds to 1,235. The score of 0.5 stays as it is, so small values keep their fraction.
    const Case cases[] = {
        {10, "10", "10%", "10"},
        {0.5, "0.5", "0.5%", "0.5"},
        {999, "999", "999%", "999"},
        {1000, "1000", "1000%", "1,000"},
        {1234.5, "1234.5", "1234.5%", "1,235"},
        {0, "0", "0%", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(level_stat_text::Plain(c.value), c.plain);
        EXPECT_EQ(level_stat_text::Percent(c.value), c.percent);
        EXPECT_EQ(level_stat_text::CookieScore(c.value, loc), c.cookie);
    }
}

TEST_F(ProfilePopupsTest, TheSoundSwitchesAreStoredAndAppliedAtOnce) {
    UIManager& ui = OpenLobby();
    SoundManager& sound = *SoundManager::instance;
    Tap(Named("OptionsButton"));
    Settle();
    ASSERT_EQ(ui.curOpenPopup, ui.optionPup);
    struct Step {
        const char* tap;
        bool music, effects, tapHeard;
    };
    // A switch's tap sounds only while effects stay on.
    const Step steps[] = {{"MusicSwitch", false, true, true},
                          {"EffectsSwitch", false, false, false},
                          {"MusicSwitch", true, false, false},
                          {"EffectsSwitch", true, true, true},
                          {"EffectsSwitch", true, false, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.tap) + " to " + (s.music ? "music" : "-") +
                     (s.effects ? " effects" : " -"));
        // Without this the click of an earlier tap, such as the one on OptionsButton, would still
        // be found by Heard.
        systems->audio.ClearLog();
        Tap(In("OptionPup", s.tap));
        EXPECT_EQ(sound.BGMSoundState(), s.music);
        EXPECT_EQ(sound.FXSoundState(), s.effects);
        // One tap must agree in the manager's state, the saved preferences, the enabled flags and
        // the music source itself, which is paused while music is off.
        EXPECT_EQ(prefs->GetBool("BGMState_"), s.music);
        EXPECT_EQ(prefs->GetBool("FXState_"), s.effects);
        EXPECT_EQ(sound.bMusicEnabled, s.music);
        EXPECT_EQ(sound.bSoundEnabled, s.effects);
        EXPECT_EQ(sound.musicSound[0]->isPaused(), !s.music);
        EXPECT_EQ(Heard("tap_button"), s.tapHeard);
        for (const auto& [name, on] :
             {std::pair{"MusicSwitch/State", s.music}, std::pair{"EffectsSwitch/State", s.effects}})
            EXPECT_EQ(TextOf("OptionPup", name), Keyed(on ? "Option_On" : "Option_Off")) << name;
    }

    // Opened again it shows what is stored, and writes nothing.
    Key(KeyCode::Escape);
    Settle();
    // Changes the saved value behind the sound manager, which still has music on. The reopened
    // popup must show the saved off, and since bMusicEnabled stays true, setting the toggle did
    // not run the switch itself.
    prefs->SetBool("BGMState_", false);
    Tap(Named("OptionsButton"));
    Settle();
    const OptionPupControl& options = *ui.optionPup;
    EXPECT_FALSE(options.MyToggles[OptionPupControl::kMusic]->value());
    EXPECT_FALSE(options.MyToggles[OptionPupControl::kEffects]->value());
    EXPECT_EQ(TextOf("OptionPup", "MusicSwitch/State"), Keyed("Option_Off"));
    EXPECT_TRUE(sound.bMusicEnabled) << "marking is not switching";
}

TEST_F(ProfilePopupsTest, ChoosingALanguageRelabelsEveryOpenScreenAndIsKept) {
    UIManager& ui = OpenLobby([this] {
        dm().MyGold(12345);
        // A known starting language, so that the English toggle is the one marked when the popup
        // opens.
        dm().myLanguage("English");
    });
    Tap(Named("OptionsButton"));
    Settle();
    Tap(In("OptionPup", "LanguageButton"));
    Settle();
    ASSERT_EQ(ui.curOpenPopup, Named("LanguagePup").GetComponent<PopupBase>());
    ASSERT_TRUE(In("LanguagePup", "English").GetComponent<Toggle>()->value());

    // The popup stays open between the two choices, so the second change starts from Russian and
    // not from the starting language.
    for (const char* language : {"Russian", "Japanese"}) {
        SCOPED_TRACE(language);
        Tap(In("LanguagePup", language));
        EXPECT_EQ(engine->localization().language(), language);
        EXPECT_EQ(dm().myLanguage(), language);
        struct Keyed_ {
            const char* object;
            const char* path;
            const char* key;
        };
        // The labels lie in the language popup, the options behind it and the lobby's own views.
        // Keyed reads the current language, so the expected words follow each choice without being
        // written here.
        const Keyed_ labels[] = {
            {"LanguagePup", "Title", "Language_Title"},
            {"OptionPup", "Title", "Option_Title"},
            {"OptionPup", "Music", "Option_Music"},
            {"OptionPup", "MusicSwitch/State", "Option_On"},
            {"OptionPup", "LanguageButton/Caption", "Option_Language"},
            {"Header", "LevelCaption", "Lobby_Level"},
            {"HomeView", "StartButton/Caption", "Lobby_Start"},
            {"HomeView", "Map/MapName", "Map1"},
            {"Tabs", "CatsTab/Caption", "Lobby_Cats"},
        };
        for (const Keyed_& l : labels)
            EXPECT_EQ(TextOf(l.object, l.path), Keyed(l.key)) << l.object << "/" << l.path;
        EXPECT_EQ(ui.GameMoneysData[0]->text, engine->localization().FormatNumber(12345))
            << "the header's numbers are grouped the new language's way";
    }
    // The check in the loop uses the same formatter as the header, so this literal pins the
    // grouping for Japanese, the last language chosen.
    EXPECT_EQ(ui.GameMoneysData[0]->text, "12,345");

    // The back key closes the language popup, then (a tenth later) the options.
    Key(KeyCode::Escape);
    StepSeconds(0.2);
    EXPECT_EQ(ui.curOpenPopup, ui.optionPup);
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, nullptr);

    // The next lobby opens in the chosen language.
    dm().SetNewScene(SceneEnum::Lobby);
    // Turns 0.6 seconds into whole frames to let the scene change finish. `ui` was taken from the
    // earlier lobby, so the checks below go through the engine and object names.
    StepFrames(static_cast<int>(0.6 / kFrameSeconds));
    EXPECT_EQ(engine->localization().language(), "Japanese");
    EXPECT_EQ(TextOf("HomeView", "StartButton/Caption"), Keyed("Lobby_Start"));
}

TEST_F(ProfilePopupsTest, TheCreditsRollToTheirEndBeforeAnythingClosesThem) {
    UIManager& ui = OpenLobby();
    Tap(Named("OptionsButton"));
    Settle();
    // The first round closes by the back key and the second by the button. The second also proves
    // that a new roll is locked again after one has already ended.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first roll" : "rolled again");
        Tap(In("OptionPup", "CreditsButton"));
        GameObject& credits = Named("CreditPup");
        ASSERT_EQ(ui.curOpenPopup, credits.GetComponent<PopupBase>());
        StepSeconds(1);
        Key(KeyCode::Escape);
        Tap(In(credits, "CloseButton"));
        EXPECT_EQ(ui.curOpenPopup, credits.GetComponent<PopupBase>()) << "still rolling";
        EXPECT_FALSE(ui.optionPup->isCreditEnd);

        // Seven seconds from the opening in all, by which time the roll must have ended and the
        // text must rest at y 0.
        StepSeconds(6);
        EXPECT_TRUE(ui.optionPup->isCreditEnd) << "the roll has ended";
        EXPECT_EQ(In(credits, "Roll/CreditText").transform().localPosition.y, 0)
            << "it stops in the middle";
        if (round == 0)
            Key(KeyCode::Escape);
        else
            Tap(In(credits, "CloseButton"));
        // Closing clears the flag; if it stayed set, the next roll could be closed while still
        // moving.
        EXPECT_FALSE(ui.optionPup->isCreditEnd);
        // The options become the open popup again a little after the credits close, hence the
        // short wait.
        StepSeconds(0.2);
        EXPECT_EQ(ui.curOpenPopup, ui.optionPup) << "the options are in front again";
        Settle();
    }
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.curOpenPopup, nullptr);
}

TEST_F(ProfilePopupsTest, TheCommunityButtonOpensTheGamesPage) {
    OpenLobby();
    Tap(Named("OptionsButton"));
    Settle();
    Tap(In("OptionPup", "CommunityButton"));
    ASSERT_EQ(device.openedUrls.size(), 1u);
    EXPECT_EQ(device.openedUrls[0], OptionPupControl::kSocialPageURL);
}

TEST_F(ProfilePopupsTest, TheRatingRequestAsksEveryFifthRunUntilRated) {
    struct Case {
        int runs;
        bool rated, asks;
    };
    // Runs 5 and 10 ask, 4 and 7 do not. Zero is also a multiple of five but must not ask, and a
    // rated game stays quiet even at 10.
    const Case cases[] = {{0, false, false}, {4, false, false}, {5, false, true},
                          {7, false, false}, {10, false, true}, {10, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runs) + (c.rated ? " rated" : ""));
        UIManager& ui = OpenLobby([&, this] {
            // GameCount adds, so the difference is passed to land on exactly `runs`.
            dm().GameCount(c.runs - dm().GameCount());
            dm().isGameRate(c.rated);
        });
        EXPECT_EQ(ui.curOpenPopup == ui.RateAppPup, c.asks);
    }

    // Asked at the start that also reaches a level: the request waits under the level-up popup
    // and the back key closes it next.
    {
        UIManager& ui = OpenLobby([this] {
            dm().GameCount(5 - dm().GameCount());
            dm().isGameRate(false);
            SetLevel(1, Need(1));
        });
        // Both popups are up, but the rating request holds curOpenPopup. The tap claims the level
        // first, and the record must still name the request so that Escape closes it.
        ASSERT_EQ(ui.curOpenPopup, ui.RateAppPup);
        Tap(Named("TapToClose"));
        EXPECT_EQ(dm().MyLevel(), 2);
        EXPECT_EQ(ui.curOpenPopup, ui.RateAppPup);
        Key(KeyCode::Escape);
        EXPECT_EQ(ui.curOpenPopup, nullptr);
    }

    // Later closes it and keeps asking; Yes rates the game and opens its store page.
    for (const char* answer : {"RateLaterButton", "RateYesButton"}) {
        SCOPED_TRACE(answer);
        // The view makes this compare the text; comparing two character pointers would compare
        // addresses.
        const bool yes = std::string_view(answer) == "RateYesButton";
        UIManager& ui = OpenLobby([this] {
            dm().GameCount(5 - dm().GameCount());
            dm().isGameRate(false);
        });
        ASSERT_EQ(ui.curOpenPopup, ui.RateAppPup);
        // The device's list is shared by both rounds, so it is emptied to count only what this
        // answer opens: one page for yes, none for later.
        device.openedUrls.clear();
        Tap(In("RateAppPup", answer));
        EXPECT_EQ(ui.curOpenPopup, nullptr);
        EXPECT_EQ(dm().isGameRate(), yes);
        EXPECT_EQ(device.openedUrls.size(), yes ? 1u : 0u);
        if (yes) {
            EXPECT_EQ(device.openedUrls[0], DataManager::AppURL);
        }
    }
}

TEST_F(ProfilePopupsTest, TheKeyBoxViewsNotesOpenAndClose) {
    // Each name is the stem for the button, the popup and the title key, as in KeyInfoButton,
    // KeyInfoPup and KeyInfo_Title. A new note tested here must follow the same naming.
    for (const char* note : {"KeyInfo", "RescueInfo"}) {
        SCOPED_TRACE(note);
        UIManager& ui = OpenLobby();
        Tap(Named("KeysTab"));
        Settle();
        Tap(Named(std::string(note) + "Button"));
        Settle();
        GameObject& pup = Named(std::string(note) + "Pup");
        EXPECT_EQ(ui.curOpenPopup, pup.GetComponent<PopupBase>());
        EXPECT_EQ(TextOf(std::string(note) + "Pup", "Title"), Keyed(std::string(note) + "_Title"));
        Tap(In(pup, "CloseButton"));
        EXPECT_EQ(ui.curOpenPopup, nullptr);
    }
}

} // namespace
} // namespace pawvane::testing
