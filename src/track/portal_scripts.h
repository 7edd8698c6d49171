// PortalScripts: on a portal's object; the runner passing it moves the run to the next map.
#pragma once

#include "platform/component.h"

namespace pawvane {

class PortalScripts : public Component {
protected:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace pawvane
