// StoryOnPress: the press handler of the first-run story view. While the view is held the whole
// game runs at `speedUp` times its pace, so the story plays faster; letting go brings it back to
// normal. The boot's CallPreLoad resets the time scale too, in case the story ends while held.
#pragma once

#include "platform/component.h"
#include "platform/ui/ui_event_handler.h"

namespace pawvane {

class StoryOnPress : public Component, public UIEventHandler {
public:
    float speedUp = 4; // scene-set: the time scale while held

    void OnPress(bool isPressed) override;
};

} // namespace pawvane
