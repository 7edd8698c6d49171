#include "engine_fixture.h"

#include <atomic>
#include <unistd.h>

namespace pawvane::testing {
namespace {

std::filesystem::path FreshDataDir() {
    static std::atomic<int> counter{0};
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    auto dir =
        std::filesystem::temp_directory_path() /
        ("pawvane-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

EngineFixture::EngineFixture() : dataDir(FreshDataDir()) {
    Launch();
}

EngineFixture::~EngineFixture() {
    systems.reset();
    engine.reset();
    unbiased.reset();
    prefs.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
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
    engine = std::make_unique<Engine>(services, kSeed);
    systems = std::make_unique<HeadlessSystems>(*engine);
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
        clock.Advance(kFrameSeconds);
        engine->Tick(kFrameSeconds);
    }
}

void EngineFixture::StepSeconds(double seconds) {
    StepFrames(FramesFor(seconds));
}

} // namespace pawvane::testing
