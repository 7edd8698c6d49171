#include "data_fixture.h"

#include "platform/date_time.h"
#include "scenes/scenes.h"

namespace pawvane::testing {

int64_t UnixOf(int year, int month, int day, int hour, int minute, int second) {
    const DateTime epoch = DateTime::FromUnix(0, 0);
    return *DateTime::FromParts(year, month, day, hour, minute, second) - epoch;
}

DataFixture::DataFixture() {
    clock.SetWall(UnixOf(2024, 3, 5, 9, 0, 0));
    prefs = std::make_unique<PreferenceStore>(dir.path());
    unbiased = std::make_unique<UnbiasedClock>(clock, prefs.get());
    EngineServices services{&resources, prefs.get(), unbiased.get(), &device, &backend};
    engine = std::make_unique<Engine>(services, 12345);
    engine->AddSystem(backend);
    RegisterScenes(*engine);
}

DataFixture::~DataFixture() {
    engine.reset(); // destroys the managers, which clears their static instances
}

void DataFixture::Boot() {
    engine->LoadScene(0);
    Step();
}

void DataFixture::BootToLobby() {
    Boot();
    dm().LocalInitData();
}

void DataFixture::AdvanceTo(int year, int month, int day, int hour, int minute, int second) {
    const int64_t target = UnixOf(year, month, day, hour, minute, second);
    clock.Advance(static_cast<double>(target - unbiased->NowUnixSeconds()));
}

} // namespace pawvane::testing
