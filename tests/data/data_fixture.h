// The engine fixture with the boot scene's managers: a fresh store, injected clocks (starting on
// 2024-03-05 at 09:00 local time), a scripted device and backend, and the shipped tables.
//
// Boot() loads the boot scene and runs its first frame (the managers awake and start);
// BootToLobby() also loads the state lists, as the boot does on its way to the lobby.
#pragma once

#include "data/data_manager.h"
#include "engine_fixture.h"
#include "scripted_backend.h"
#include "scripted_games_service.h"

#include <vector>

namespace pawvane::testing {

// Seconds since the Unix epoch of a UTC date-time (the fake clock's local offset is 0).
int64_t UnixOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Points a link's static `instance` at a test double for the scope, and clears it again even when
// an assertion leaves the test early.
template <class Link> class ScopedLink {
public:
    explicit ScopedLink(Link& link) { Link::instance = &link; }
    ~ScopedLink() { Link::instance = nullptr; }
    ScopedLink(const ScopedLink&) = delete;
    ScopedLink& operator=(const ScopedLink&) = delete;
};

class DataFixture : public EngineFixture {
protected:
    DataFixture();

    // The game started again over the same data folder (scenes and backend wired again).
    void Restart();
    void Boot();
    void BootToLobby();
    void Step(int frames = 1) { StepFrames(frames); }
    // Moves real time on (the unbiased clock follows) to the given local date-time.
    void AdvanceTo(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    DataManager& dm() const { return *DataManager::instance; }
    std::vector<int> List(DataListType type) const { return *dm().ListOf(type); }
    std::vector<int> Stored(const char* key) const { return prefs->GetIntArray(key); }

    ScriptedBackend scripted;
    // Given to the engine when withGamesService is set (then Restart()); without it the games
    // service is missing, so every boot's sign-in fails at once and nothing is sent.
    ScriptedGamesService scriptedGames;
    bool withGamesService = false;
};

} // namespace pawvane::testing
