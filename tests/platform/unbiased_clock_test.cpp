/*
 * Checks that the clock's readings follow the time since boot from a stored anchor, so that
 * changing the device's date does not move them. Start() plays a launch of the game: it replaces
 * the clock and the store while the fake device and the data folder carry on, which lets a test
 * change the date or reboot between launches. A reboot breaks the link to the anchor, and the
 * device's date counts again, though not below the last stored reading. The anchor lives in the
 * store under Engine_ClockAnchor and is rewritten when the device's date moves against the boot
 * clock.
 */
#include "fake_clock.h"
#include "platform/preference_store.h"
#include "platform/system_clock.h"
#include "platform/unbiased_clock.h"
#include "temp_dir.h"

#include <memory>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using pawvane::testing::FakeClock;
using pawvane::testing::TempDir;

constexpr int64_t kDay = 86400;

class UnbiasedClockTest : public ::testing::Test {
protected:
    // The game starting (again): a new store and clock over the same data folder.
    UnbiasedClock& Start() {
        // The clock holds a plain pointer to the store, so it goes first. Both are gone before a
        // new store opens the same folder.
        clock_.reset();
        store_.reset();
        store_ = std::make_unique<PreferenceStore>(dir_.path());
        clock_ = std::make_unique<UnbiasedClock>(device_, store_.get());
        return *clock_;
    }

    // Members are destroyed in reverse order, so the clock goes before the store and the device it
    // was given, and the folder goes last.
    TempDir dir_;
    FakeClock device_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<UnbiasedClock> clock_;
};

TEST_F(UnbiasedClockTest, DeviceClockChangesDoNotMoveReadings) {
    const int64_t start = device_.wallSeconds;
    UnbiasedClock& clock = Start();
    EXPECT_EQ(clock.NowUnixSeconds(), start);
    device_.Advance(100.5);
    EXPECT_EQ(clock.NowUnixSeconds(), start + 100);
    device_.SetWall(start - 3 * kDay); // set back
    EXPECT_EQ(clock.NowUnixSeconds(), start + 100);
    // Readings are whole seconds but the fraction is kept: 100.5 read as 100, and another half
    // second makes 101 even though the date was changed in between.
    device_.Advance(0.5);
    EXPECT_EQ(clock.NowUnixSeconds(), start + 101);
    device_.SetWall(start + 30 * kDay); // set forward
    EXPECT_EQ(clock.NowUnixSeconds(), start + 101);
    device_.Advance(60);
    EXPECT_EQ(clock.NowUnixSeconds(), start + 161);
}

TEST_F(UnbiasedClockTest, RestartWithinTheSameBootKeepsTheAnchor) {
    const int64_t start = device_.wallSeconds;
    // Making the clock is enough to store an anchor; no reading is needed before the game closes.
    Start();
    device_.Advance(500);
    device_.SetWall(start + 5 * kDay); // forward while the game is closed
    EXPECT_EQ(Start().NowUnixSeconds(), start + 500);
    device_.Advance(20);
    device_.SetWall(start - 5 * kDay); // and back
    EXPECT_EQ(Start().NowUnixSeconds(), start + 520);
    device_.Advance(1);
    EXPECT_EQ(clock_->NowUnixSeconds(), start + 521);
}

TEST_F(UnbiasedClockTest, AfterARebootTheDeviceClockIsTrustedAgain) {
    const int64_t start = device_.wallSeconds;
    Start();
    device_.Advance(600);
    device_.Reboot();
    device_.SetWall(start + kDay); // a day later, as the device says
    EXPECT_EQ(Start().NowUnixSeconds(), start + kDay);
    device_.Advance(10);
    EXPECT_EQ(clock_->NowUnixSeconds(), start + kDay + 10);
}

TEST_F(UnbiasedClockTest, AfterARebootReadingsNeverGoBeforeTheLastStoredOne) {
    const int64_t start = device_.wallSeconds;
    Start();
    device_.Advance(1000);
    device_.SetWall(start - 2 * kDay); // set back while running: noticed and stored
    // This reading stores the new anchor. The device still says two days earlier after the reboot,
    // so the next launch holds at start + 1000 and counts on from there.
    EXPECT_EQ(clock_->NowUnixSeconds(), start + 1000);
    device_.Reboot();
    EXPECT_EQ(Start().NowUnixSeconds(), start + 1000);
    device_.Advance(5);
    EXPECT_EQ(clock_->NowUnixSeconds(), start + 1005);
}

// A reboot with a longer uptime than the stored one: only the boot id tells it apart.
TEST_F(UnbiasedClockTest, RebootWithALongerUptimeIsStillAReboot) {
    const int64_t start = device_.wallSeconds;
    Start();
    // The new uptime is two hours more than the old one, so the boot clock seems to have run on.
    // Taken for the same boot, it would give about start + 7200 instead of three days.
    device_.Reboot(device_.bootNanoseconds + 7'200'000'000'000); // booted, then up for long
    device_.SetWall(start + 3 * kDay);
    EXPECT_EQ(Start().NowUnixSeconds(), start + 3 * kDay);
}

// Without a boot id the boot clock going back is the only sign of a reboot.
TEST_F(UnbiasedClockTest, WithoutABootIdTheBootClockDecides) {
    device_.bootId.clear();
    const int64_t start = device_.wallSeconds;
    Start();
    device_.Advance(100);
    device_.SetWall(start + kDay);
    EXPECT_EQ(Start().NowUnixSeconds(), start + 100);
    device_.Reboot();
    // Cleared once more so that an id set by the reboot cannot give it away.
    device_.bootId.clear();
    EXPECT_EQ(Start().NowUnixSeconds(), start + kDay);
}

TEST_F(UnbiasedClockTest, AnchorIsWrittenOnlyWhenTheDeviceClockDisagrees) {
    UnbiasedClock& clock = Start();
    const std::string first = store_->GetString("Engine_ClockAnchor");
    ASSERT_FALSE(first.empty());
    // Fifty steps of 30 s move both clocks together, so 1500 s of readings cause no write.
    for (int i = 0; i < 50; ++i) {
        device_.Advance(30);
        clock.NowUnixSeconds();
    }
    EXPECT_EQ(store_->GetString("Engine_ClockAnchor"), first);
    device_.SetWall(device_.wallSeconds + kDay);
    clock.NowUnixSeconds();
    const std::string second = store_->GetString("Engine_ClockAnchor");
    EXPECT_NE(second, first);
    device_.Advance(30);
    clock.NowUnixSeconds(); // still off by the same amount: nothing new to write
    EXPECT_EQ(store_->GetString("Engine_ClockAnchor"), second);
}

TEST_F(UnbiasedClockTest, UnreadableAnchorFallsBackToTheDeviceClock) {
    // A damaged anchor must be dropped whole, not read in part: "1 5" breaks off early and "1 x 2"
    // has a letter where a number belongs.
    for (const char* bad : {"", "garbage", "2 1 2 boot-1", "1 x 2", "1 5"}) {
        PreferenceStore(dir_.path()).SetString("Engine_ClockAnchor", bad);
        EXPECT_EQ(Start().NowUnixSeconds(), device_.wallSeconds) << bad;
        // Closed here so that no other store is open on the folder when the next round writes its
        // text.
        clock_.reset();
        store_.reset();
    }
}

TEST(UnbiasedClock, WorksWithoutAStoreAndGivesLocalTime) {
    FakeClock device;
    device.localOffsetSeconds = 9 * 3600;
    UnbiasedClock clock(device, nullptr);
    // The fake starts at 1,700,000,000, which is 22:13:20 UTC on 14 November 2023; nine hours more
    // gives the local time. NowUnixSeconds leaves the offset out.
    EXPECT_EQ(clock.Now().ToIso(), "2023-11-15T07:13:20");
    device.SetWall(0);
    device.Advance(60);
    EXPECT_EQ(clock.Now().ToIso(), "2023-11-15T07:14:20");
    EXPECT_EQ(clock.NowUnixSeconds(), 1'700'000'060);
}

TEST(UnbiasedClock, BootClockGoingBackWhileRunningNeverMovesReadingsBack) {
    FakeClock device;
    UnbiasedClock clock(device, nullptr);
    device.Advance(100);
    const int64_t before = clock.NowUnixSeconds();
    device.Reboot();
    device.SetWall(before - kDay);
    // With no store, the last reading is held by the clock itself. The device is a day behind
    // after the reboot, so the reading stays where it was.
    EXPECT_EQ(clock.NowUnixSeconds(), before);
}

TEST(RealSystemClock, NamesTheBootTheSameOnEveryCall) {
    const RealSystemClock real;
    const std::string id = real.BootId();
    EXPECT_EQ(real.BootId(), id);
    // A system may give no boot id, and an empty one is accepted. A UUID in text form is 32 hex
    // digits and 4 hyphens.
    if (!id.empty()) {
        EXPECT_EQ(id.size(), 36u) << id; // the kernel's UUID text
    }
}

} // namespace
} // namespace pawvane
