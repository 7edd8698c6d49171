// Routines: resumable functions written as C++20 coroutines.
//
//     Routine Blink(Label& label) {
//         for (int i = 0; i < 3; ++i) {
//             label.SetVisible(!label.visible());
//             co_await WaitForSeconds(0.5f);    // game time: stands still while time scale is 0
//         }
//         co_await WaitForSecondsRealtime(1);    // real time: runs on during a pause
//         co_await NextFrame();
//     }
//     StartCoroutine(Blink(label));             // the first step runs at once, inside this call
//
// A routine belongs to the component that started it and dies with it: it is stopped when the
// component is destroyed or its object is deactivated, and it is never resumed after that. The
// engine resumes a waiting routine after the frame's Update, in the order routines were started.
// A wait always lasts at least until the next frame, even a wait of 0 seconds.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace pawvane {

enum class WaitKind : uint8_t { NextFrame, GameSeconds, RealSeconds };

struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    float seconds = 0;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error; // set when the routine ended by throwing

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // A throw inside a routine ends that routine; the scheduler logs it.
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

struct RoutineAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
    void await_resume() const noexcept {}
};

// Waits the given seconds of game time (scaled; frozen while the time scale is 0).
inline RoutineAwaiter WaitForSeconds(float seconds) {
    return {{WaitKind::GameSeconds, seconds}};
}
// Waits the given seconds of real time, whatever the time scale.
inline RoutineAwaiter WaitForSecondsRealtime(float seconds) {
    return {{WaitKind::RealSeconds, seconds}};
}
// Waits until the next frame.
inline RoutineAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0}};
}

// Identifies a started routine, for StopCoroutine. 0 is never a valid id.
using RoutineId = uint64_t;

} // namespace pawvane
