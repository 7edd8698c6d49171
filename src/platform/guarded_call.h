// Running game callbacks so that one that throws is logged with its object's name and the
// others still run: the engine's dispatcher, the tweens and the UI toolkit all call through here.
#pragma once

#include "game_object.h"
#include "log.h"

#include <exception>
#include <functional>
#include <vector>

namespace pawvane {

template <class F> void RunGuarded(const GameObject& object, const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        PV_LOG_ERROR("%s of '%s' threw: %s", what, object.name.c_str(), e.what());
    } catch (...) {
        PV_LOG_ERROR("%s of '%s' threw a non-standard exception", what, object.name.c_str());
    }
}

// By index: a callback may add callbacks to the same list.
template <class... Args>
void RunAllGuarded(const GameObject& object, const char* what,
                   const std::vector<std::function<void(Args...)>>& callbacks, Args... args) {
    for (size_t i = 0; i < callbacks.size(); ++i)
        if (callbacks[i]) RunGuarded(object, what, [&] { callbacks[i](args...); });
}

} // namespace pawvane
