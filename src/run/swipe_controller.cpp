#include "swipe_controller.h"

#include "platform/engine.h"

#include <cmath>

namespace pawvane {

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

    swipeDelta = {};
    if (isDraging) {
        if (in.touchCount() > 0)
            swipeDelta = in.GetTouch(0).position - startTouch;
        else if (in.GetMouseButton(0))
            swipeDelta = in.mousePosition() - startTouch;
    }

    if (swipeDelta.Length() > kSwipeThreshold) {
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
        Reset();
    }

    // A key is a whole swipe at once; it leaves a press being followed alone.
    swipeLeft = swipeLeft || in.GetKeyDown(KeyCode::LeftArrow);
    swipeRight = swipeRight || in.GetKeyDown(KeyCode::RightArrow);
    swipeUp = swipeUp || in.GetKeyDown(KeyCode::UpArrow) || in.GetKeyDown(KeyCode::Space);
    swipeDown = swipeDown || in.GetKeyDown(KeyCode::DownArrow);
}

} // namespace pawvane
