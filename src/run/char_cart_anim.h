// On a cat model's cart: hands the cart's animator to the runner once it starts.
#pragma once

#include "platform/component.h"

namespace pawvane {

class CharCartAnim : public Component {
protected:
    void Start() override;
};

} // namespace pawvane
