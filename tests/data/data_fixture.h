// An engine with the boot scene's managers, over a fresh preference store, injected clocks, a
// scripted device and backend, and the shipped tables.
//
// Boot() loads the boot scene and runs its first frame (the managers awake and start);
// BootToLobby() also loads the state lists, as the boot does on its way to the lobby.
#pragma once

#include "data/data_manager.h"
#include "fake_clock.h"
#include "fake_device.h"
#include "frame_stepper.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/unbiased_clock.h"
#include "scripted_backend.h"
#include "temp_dir.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {

// Seconds since the Unix epoch of a UTC date-time (the fake clock's local offset is 0).
int64_t UnixOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

class DataFixture : public ::testing::Test {
protected:
    DataFixture();
    ~DataFixture() override;

    void Boot();
    void BootToLobby();
    void Step(int frames = 1) { StepFrames(*engine, frames); }
    // Moves real time on (the unbiased clock follows) to the given local date-time.
    void AdvanceTo(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    DataManager& dm() const { return *DataManager::instance; }
    std::vector<int> List(DataListType type) const { return *dm().ListOf(type); }
    std::vector<int> Stored(const char* key) const { return prefs->GetIntArray(key); }

    TempDir dir;
    FakeClock clock;
    FakeDevice device;
    ScriptedBackend backend;
    Resources resources{Resources::DefaultAssetsDir()};
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<UnbiasedClock> unbiased;
    std::unique_ptr<Engine> engine;
};

} // namespace pawvane::testing
