// Turns the first touch, or the primary mouse button, into one-frame swipe flags; on the desktop
// the arrow keys are swipes too (Space is a swipe up), so every reader of a swipe hears the key
// under the same rules.
//
// A swipe fires in the first frame the pointer is more than the player's swipe distance
// (Setting::SwipeDistance: 60 pixels unless chosen, not scaled with screen size or density) from
// where it went down, without waiting for the release; one press gives at most one swipe. A
// diagonal of exactly 45 degrees counts as vertical. With a dead zone (Setting::DeadZone, in
// degrees), a press whose direction lies within it either side of a diagonal is followed on until
// it leaves it: a sloppy lane swipe does not fire the skill, nor a sloppy skill swipe change lanes.
// The detector reads the settings every frame and knows nothing of the game: the runner reads the
// flags every frame, and it runs during pause too (the readers decide what counts).
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace pawvane {

class SwipeController : public Component {
public:
    bool tap = false;
    bool swipeLeft = false;
    bool swipeRight = false;
    bool swipeUp = false;
    bool swipeDown = false;
    bool isDraging = false;
    Vector2 startTouch{};
    Vector2 swipeDelta{};

    bool SwipeLeft() const { return swipeLeft; }
    bool SwipeRight() const { return swipeRight; }
    bool SwipeUp() const { return swipeUp; }
    bool SwipeDown() const { return swipeDown; }
    Vector2 SwipeDelata() const { return swipeDelta; }

protected:
    void Update() override;

private:
    void Reset();
};

} // namespace pawvane
