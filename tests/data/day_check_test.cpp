// The day check and the free-key charge with injected clocks; stored date-times in ISO 8601.
#include "data/day_check_manager.h"
#include "data_fixture.h"

namespace pawvane::testing {
namespace {

using enum DataListType;

// The expected values rest on the clock reading 2024-03-05 09:00:00 after SetUp, the moment that
// the first SetTime stores as TodayFirst. Another start time in the fixture would shift the stamps
// below.
class DayCheckTest : public DataFixture {
protected:
    void SetUp() override { BootToLobby(); }
    DayCheckManager& day() { return *dm().dayCheck; }
    // Marks the daily lists so that a reset shows.
    void MarkDailies() {
        // Each list gets one non-zero entry, so clearing just one of the two still fails
        // DailiesReset.
        dm().setUserStateListData(dailyCount, 1, 3);
        dm().setUserStateListData(dailyState, 2, 3);
    }
    bool DailiesReset() const {
        return List(dailyCount) == std::vector<int>(8, 0) &&
               List(dailyState) == std::vector<int>(8, 0);
    }
    int NormalKeys() const { return dm().getUserStateListData(haveKeyList, 0); }
};

TEST_F(DayCheckTest, FirstStartGrantsAKeyWithoutAReset) {
    MarkDailies();
    // This charge has run for one hour out of four, so the key below comes from the first start
    // and not from a finished charge. The grant also clears the charge start.
    dm().FreeKeyChargeTime("2024-03-05T08:00:00");
    day().SetTime();
    EXPECT_EQ(prefs->GetString("TodayFirst"), "2024-03-05T09:00:00");
    EXPECT_EQ(NormalKeys(), 1);
    EXPECT_EQ(dm().FreeKeyChargeTime(), "");
    EXPECT_FALSE(DailiesReset());
    ASSERT_EQ(scripted.SentWithKey("SetHaveKeyList").size(), 1u);
    EXPECT_EQ(scripted.SentWithKey("SetHaveKeyList")[0]->Text("HaveKey"),
              R"({"key_0":"1","key_1":"0","key_2":"0","key_3":"0"})");
}

TEST_F(DayCheckTest, SameDayChangesNothing) {
    day().SetTime();
    MarkDailies();
    AdvanceTo(2024, 3, 5, 23, 59, 59);
    day().SetTime();
    EXPECT_FALSE(DailiesReset());
    EXPECT_TRUE(day().isToDays);
    EXPECT_EQ(prefs->GetString("TodayFirst"), "2024-03-05T09:00:00");
}

TEST_F(DayCheckTest, NextDayResetsTheDailiesAndGivesAKeyToAPlayerWithout) {
    day().SetTime();
    // The slot goes from -1 to 1 below, so the daily grant sets the count; adding one would give
    // 0.
    dm().setUserStateListData(haveKeyList, 0, -1); // the free key was used
    dm().setCurPackageItemBuy(true);
    MarkDailies();
    // Fifteen hours and one minute after the first check: the change of date decides, not 24
    // elapsed hours.
    AdvanceTo(2024, 3, 6, 0, 1, 0);
    day().SetTime();
    EXPECT_TRUE(DailiesReset());
    EXPECT_EQ(Stored("dailyMCountList"), std::vector<int>(8, 0));
    EXPECT_EQ(NormalKeys(), 1);
    EXPECT_FALSE(day().isToDays);
    EXPECT_FALSE(dm().getCurPackageItemBuy()); // a new package of the day
    EXPECT_EQ(prefs->GetString("TodayFirst"), "2024-03-06T00:01:00");
    EXPECT_EQ(scripted.SentWithKey("SetDailyMStates").size(), 1u);
    EXPECT_EQ(scripted.SentWithKey("SetDailyMCounts").size(), 1u);
}

TEST_F(DayCheckTest, NextDayGivesNoKeyToAPlayerWhoHasOne) {
    day().SetTime();
    AdvanceTo(2024, 3, 6, 12);
    day().SetTime();
    EXPECT_EQ(NormalKeys(), 1);
}

TEST_F(DayCheckTest, TheSameDayNumberAMonthLaterIsANewDay) {
    day().SetTime();
    MarkDailies();
    // Both dates have day number 5, so the check has to compare more than the day of the month.
    AdvanceTo(2024, 4, 5, 9);
    day().SetTime();
    EXPECT_TRUE(DailiesReset());
}

TEST_F(DayCheckTest, MovingTheDeviceClockDoesNotMakeANewDay) {
    day().SetTime();
    MarkDailies();
    // SetWall moves the device clock alone. The day check must take its date from a source that
    // this does not move, unlike the countdowns to midnight.
    clock.SetWall(UnixOf(2024, 3, 9, 12)); // the player sets the clock four days on
    day().SetTime();
    EXPECT_FALSE(DailiesReset());
}

TEST_F(DayCheckTest, AStoredDateInAnotherFormStartsTheDayCheckAfresh) {
    // A culture-formatted text, as an older store might hold, does not parse.
    prefs->SetString("TodayFirst", "3/4/2024 9:00:00 AM");
    MarkDailies();
    // The text is handled like a missing date: a key and a new stamp, but no reset, although it
    // names an earlier day.
    day().SetTime();
    EXPECT_EQ(prefs->GetString("TodayFirst"), "2024-03-05T09:00:00");
    EXPECT_EQ(NormalKeys(), 1);
    EXPECT_FALSE(DailiesReset());
}

TEST_F(DayCheckTest, FreeKeyChargeTakesFourHours) {
    dm().FreeKeyChargeTime("2024-03-05T10:00:00");
    AdvanceTo(2024, 3, 5, 13, 0, 0);
    EXPECT_FALSE(day().isFreeKeyGet());
    EXPECT_EQ(day().FreeKeyChargeTime(), "1h 0m");
    AdvanceTo(2024, 3, 5, 13, 59, 59);
    // One second is left. The countdown text drops seconds and reads 0h 0m, so it cannot tell
    // whether the charge has finished.
    EXPECT_FALSE(day().isFreeKeyGet());
    EXPECT_EQ(day().FreeKeyChargeTime(), "0h 0m");
    AdvanceTo(2024, 3, 5, 14, 0, 0);
    // isFreeKeyGet changes state: on success it clears the stored start, so a second call returns
    // false and the caller must act on the first true.
    EXPECT_TRUE(day().isFreeKeyGet());
    EXPECT_EQ(dm().FreeKeyChargeTime(), ""); // the charge stopped
    EXPECT_FALSE(day().isFreeKeyGet());
    EXPECT_EQ(day().FreeKeyChargeTime(), "");
}

TEST_F(DayCheckTest, AnOverdueChargeShowsNegativeComponents) {
    dm().FreeKeyChargeTime("2024-03-05T03:30:00"); // ran out at 07:30
    EXPECT_EQ(day().FreeKeyChargeTime(), "-1h -30m");
}

TEST_F(DayCheckTest, KeySlotCycle) {
    dm().FreeKeyChargeTime("");
    day().SetupFreeKeyCharge(); // no key, no charge: one starts now
    EXPECT_EQ(dm().FreeKeyChargeTime(), "2024-03-05T09:00:00");
    AdvanceTo(2024, 3, 5, 12, 0, 0);
    day().SetupFreeKeyCharge();
    EXPECT_EQ(NormalKeys(), 0);
    AdvanceTo(2024, 3, 5, 13, 0, 0);
    day().SetupFreeKeyCharge();
    EXPECT_EQ(NormalKeys(), 1);
    EXPECT_EQ(dm().FreeKeyChargeTime(), "");
    day().SetupFreeKeyCharge(); // a key held: no new charge
    EXPECT_EQ(dm().FreeKeyChargeTime(), "");
}

TEST_F(DayCheckTest, AnUnreadableChargeStartRestartsTheCharge) {
    dm().FreeKeyChargeTime("yesterday");
    EXPECT_FALSE(day().isFreeKeyGet());
    // The failed read stores the current time as the new start, so the wait is the full four
    // hours.
    EXPECT_EQ(dm().FreeKeyChargeTime(), "2024-03-05T09:00:00");
    EXPECT_EQ(day().FreeKeyChargeTime(), "4h 0m");
}

TEST_F(DayCheckTest, CountdownsToMidnightFollowTheDeviceClock) {
    clock.SetWall(UnixOf(2024, 3, 5, 22, 30, 0));
    EXPECT_EQ(day().DailyMissionResetTime(), "Daily mission reset : 1h 30min");
    EXPECT_EQ(day().PackageResetTime(), "Package Item reset : 1h 30min");
    clock.SetWall(UnixOf(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(day().DailyMissionResetTime(), "Daily mission reset : 0h 0min"); // 24 h: 0 h of a day
}

} // namespace
} // namespace pawvane::testing
