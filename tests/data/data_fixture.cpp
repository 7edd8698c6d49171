/*
 * Sets up the engine for data tests with a clock moved to 2024-03-05 09:00 and scripted backend
 * doubles. Construction and later restarts both go through Restart, which registers systems and
 * scenes after Relaunch; Boot needs those scenes, and BootToLobby builds on Boot.
 */
#include "data_fixture.h"

#include "platform/date_time.h"
#include "scenes/scenes.h"

namespace pawvane::testing {

int64_t UnixOf(int year, int month, int day, int hour, int minute, int second) {
    const DateTime epoch = DateTime::FromUnix(0, 0);
    return *DateTime::FromParts(year, month, day, hour, minute, second) - epoch;
}

DataFixture::DataFixture() {
    clock.Advance(static_cast<double>(UnixOf(2024, 3, 5, 9) - clock.wallSeconds));
    Restart();
}

void DataFixture::Restart() {
    backend = &scripted;
    games = withGamesService ? &scriptedGames : nullptr;
    Relaunch();
    engine->AddSystem(scripted);
    if (withGamesService) engine->AddSystem(scriptedGames);
    RegisterScenes(*engine);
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
    // Measured from the unbiased clock's present time, so an earlier target gives a negative
    // advance.
    const int64_t target = UnixOf(year, month, day, hour, minute, second);
    clock.Advance(static_cast<double>(target - unbiased->NowUnixSeconds()));
}

} // namespace pawvane::testing
