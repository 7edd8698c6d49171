// A GoogleTest fixture that builds the whole engine the way the app does, over a fresh temporary
// data folder, with a fixed seed, fake device facts and fake clocks. Tests step it frame by frame
// at a fixed frame time; the fake clocks move with the frames, so the unbiased clock, the game
// time and the real time agree.
//
//     class BootTest : public pawvane::testing::EngineFixture {};
//     TEST_F(BootTest, ...) { RegisterMyScenes(*engine); engine->LoadScene(0); StepSeconds(2); }
#pragma once

#include "fake_clock.h"
#include "fake_device.h"
#include "frame_stepper.h"
#include "platform/engine.h"
#include "platform/headless_systems.h"
#include "platform/house_ads.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/unbiased_clock.h"
#include "temp_dir.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace pawvane::testing {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 12345;

    EngineFixture();
    ~EngineFixture() override;

    // Our house ads as the engine's ad networks from the next Relaunch() on (none: no ads, as
    // offline). The engine goes first, as the networks must outlive it.
    void UseHouseAds(std::optional<HouseAdSetup> setup);

    // Runs frames of kFrameSeconds, moving the fake clocks along.
    void StepFrames(int frames);
    void StepSeconds(double seconds);
    // A new engine (and store, and clock) over the same data folder, as when the game is started
    // again. Scenes must be registered again.
    void Relaunch();

    // First, so that the folder outlives everything kept in it.
    TempDir dataFolder;
    std::filesystem::path dataDir = dataFolder.path();
    FakeClock clock;
    FakeDevice device;
    Resources resources{Resources::DefaultAssetsDir(), Resources::DefaultGeneratedDir()};
    BackendClient* backend = nullptr; // set before Relaunch() to give the engine one
    GamesService* games = nullptr;    // the same for the games service
    std::unique_ptr<HouseAds> ads;    // see UseHouseAds
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<UnbiasedClock> unbiased;
    std::unique_ptr<Engine> engine;
    // Tweens, UI input and the silent audio output of `engine`.
    std::unique_ptr<HeadlessSystems> systems;

private:
    void Launch();
};

} // namespace pawvane::testing
