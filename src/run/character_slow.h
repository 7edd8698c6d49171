// A slowing zone on the track: the runner entering it slows the track to 10; leaving it restores
// the resume speed. While the runner is invincible the zone does nothing either way.
#pragma once

#include "platform/component.h"

namespace pawvane {

class CharacterSlow : public Component {
protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

} // namespace pawvane
