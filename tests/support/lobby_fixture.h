// The run fixture opened on the lobby: boots a profile, lets the test prepare it, opens the lobby
// scene and waits until the lobby has filled its screens. Tests then play the lobby through its
// widgets: taps by object name and the keys of the desktop.
#pragma once

#include "lobby/ui_manager.h"
#include "run_fixture.h"

#include <array>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace pawvane::testing {

class LobbyFixture : public RunFixture {
protected:
    template <class F> UIManager& OpenLobby(F&& prepare) {
        Boot();
        prepare();
        dm().SetNewScene(SceneEnum::Lobby);
        StepFrames(2);
        EXPECT_NE(nullptr, UIManager::instance);
        // The lobby fills its screens a moment after it opens; the slides settle after that.
        StepFrames(static_cast<int>(0.6 / kFrameSeconds));
        return *UIManager::instance;
    }
    UIManager& OpenLobby() {
        return OpenLobby([] {});
    }
    // Sets the keys held of each grade (the list's setter adds).
    void HoldKeys(const std::array<int, 4>& keys) {
        for (int g = 0; g < 4; ++g)
            dm().setUserStateListData(DataListType::haveKeyList, g,
                                      keys[static_cast<size_t>(g)] -
                                          dm().getUserStateListData(DataListType::haveKeyList, g));
    }
    // The keys-and-boxes view, opened from home by its tab (the slots read the profile again).
    void OpenKeys() {
        Tap(Named("HomeTab"));
        Tap(Named("KeysTab"));
        Settle();
    }
    // Frames, with the wall clock running for a local server's replies, until `done` holds (false
    // after 20 s).
    template <class F> bool Await(F&& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps until the slides of a popup have settled.
    void Settle() { StepFrames(static_cast<int>(0.5 / kFrameSeconds)); }
    int Scene() const { return engine->activeSceneBuildIndex(); }
    // The cat whose model stands in the lobby: -1 with none shown, -2 with more than one.
    static int ShownCat(const UIManager& ui) {
        int shown = -1;
        for (size_t i = 0; i < ui.CatObjArr.size(); ++i)
            if (ui.CatObjArr[i] && ui.CatObjArr[i]->activeSelf())
                shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
};

} // namespace pawvane::testing
