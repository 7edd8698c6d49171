/*
 * Builds the preference store, unbiased clock, engine and headless systems in that order, because
 * each is handed an earlier one, and takes them down in reverse. Launch serves both the
 * constructor and Relaunch; the data folder and fakes outlive each engine.
 */
#include "engine_fixture.h"

namespace pawvane::testing {

EngineFixture::EngineFixture() {
    Launch();
}

EngineFixture::~EngineFixture() {
    systems.reset();
    engine.reset();
    unbiased.reset();
    prefs.reset();
}

void EngineFixture::Launch() {
    prefs = std::make_unique<PreferenceStore>(dataDir);
    unbiased = std::make_unique<UnbiasedClock>(clock, prefs.get());
    EngineServices services;
    services.resources = &resources;
    services.prefs = prefs.get();
    services.clock = unbiased.get();
    services.device = &device;
    services.backend = backend;
    services.games = games;
    if (ads) services.ads = ads->networks();
    engine = std::make_unique<Engine>(services, kSeed);
    if (ads) engine->AddSystem(*ads);
    systems = std::make_unique<HeadlessSystems>(*engine);
}

// Leaves engine and systems null, so Relaunch must follow before a frame is stepped.
void EngineFixture::UseHouseAds(std::optional<HouseAdSetup> setup) {
    systems.reset();
    engine.reset();
    ads = setup ? std::make_unique<HouseAds>(*setup) : nullptr;
}

void EngineFixture::Relaunch() {
    systems.reset();
    engine.reset();
    unbiased.reset();
    prefs.reset();
    Launch();
}

void EngineFixture::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so the tick already reads the time at its frame's end.
        clock.Advance(kFrameSeconds);
        engine->Tick(kFrameSeconds);
    }
}

void EngineFixture::StepSeconds(double seconds) {
    StepFrames(FramesFor(seconds));
}

} // namespace pawvane::testing
