// StoryPlayer: plays the first-run story, one panel after another, each for panelSeconds of game
// time (so holding the view, which raises the time scale, plays it faster), and ends it with the
// boot's CallPreLoad after the last panel.
//
// It starts from the first panel each time the story view is shown, and stops when the view is
// hidden (CallPreLoad hides it).
#pragma once

#include "platform/component.h"

#include <vector>

namespace pawvane {

class StoryPlayer : public Component {
public:
    // ---- scene-set -------------------------------------------------------------------------
    std::vector<GameObject*> panels; // in story order
    float panelSeconds = 3;

    // The panel on show, or -1 before the first.
    int currentPanel() const { return current_; }

protected:
    void OnEnable() override;

private:
    Routine Play();
    void Show(int index);

    int current_ = -1;
};

} // namespace pawvane
