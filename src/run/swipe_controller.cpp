/*
 * Each Update clears the flags, follows the press, measures its distance from the start point and
 * raises at most one direction before adding the keys. Reset ends the press being followed, on
 * release or once a swipe has fired.
 */
#include "swipe_controller.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

namespace {

constexpr float kPi = 3.14159265f;

// Whether `delta` points within `degrees` of a diagonal.
bool NearDiagonal(Vector2 delta, int degrees) {
    if (degrees <= 0) return false;
    const float x = std::fabs(delta.x), y = std::fabs(delta.y);
    // Compares the smaller axis with a share of the larger. For 10 degrees the share is tan 35,
    // about 0.70: a move of (100, 80) is near the diagonal, (100, 60) is not.
    const float fromAxis = std::tan((45.0f - static_cast<float>(degrees)) * kPi / 180.0f);
    return std::min(x, y) > std::max(x, y) * fromAxis;
}

} // namespace

void SwipeController::Reset() {
    startTouch = {};
    swipeDelta = {};
    isDraging = false;
}

void SwipeController::Update() {
    const Input& in = engine().input;
    tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;

    if (in.GetMouseButtonDown(0)) {
        tap = true;
        isDraging = true;
        startTouch = in.mousePosition();
    } else if (in.GetMouseButtonUp(0)) {
        Reset();
    }

    // Runs after the mouse block, so a touch beginning in the same frame overrides its start
    // point.
    if (in.touchCount() > 0) {
        const Touch first = in.GetTouch(0);
        if (first.phase == TouchPhase::Began) {
            tap = true;
            isDraging = true;
            startTouch = first.position;
        } else if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled) {
            Reset();
        }
    }

    // Recomputed from zero each frame, so a released press leaves no distance and cannot fire.
    swipeDelta = {};
    if (isDraging) {
        if (in.touchCount() > 0)
            swipeDelta = in.GetTouch(0).position - startTouch;
        else if (in.GetMouseButton(0))
            swipeDelta = in.mousePosition() - startTouch;
    }

    const PlayerSettings& settings = engine().settings();
    const auto threshold = static_cast<float>(settings.Get(Setting::SwipeDistance));
    // A press that fails either test is not reset, so later frames measure it again from the same
    // start.
    if (swipeDelta.Length() > threshold &&
        !NearDiagonal(swipeDelta, settings.Get(Setting::DeadZone))) {
        const float x = swipeDelta.x, y = swipeDelta.y;
        if (std::fabs(x) > std::fabs(y)) {
            if (x < 0)
                swipeLeft = true;
            else
                swipeRight = true;
        } else {
            if (y < 0)
                swipeDown = true;
            else
                swipeUp = true;
        }
        // Clearing isDraging stops a still-held press from firing again; only a new press sets it.
        Reset();
    }

    // A key is a whole swipe at once; it leaves a press being followed alone.
    swipeLeft = swipeLeft || in.GetKeyDown(KeyCode::LeftArrow);
    swipeRight = swipeRight || in.GetKeyDown(KeyCode::RightArrow);
    swipeUp = swipeUp || in.GetKeyDown(KeyCode::UpArrow) || in.GetKeyDown(KeyCode::Space);
    swipeDown = swipeDown || in.GetKeyDown(KeyCode::DownArrow);
}

} // namespace pawvane
