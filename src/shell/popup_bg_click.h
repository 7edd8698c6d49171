// PopupBGClick: the tap catcher on the shared popup backdrop. A tap closes the popup that last
// opened with the backdrop (CurPopup), the same way as its own close button.
#pragma once

#include "platform/component.h"

namespace pawvane {

class PopupBase;

class PopupBGClick : public Component {
public:
    PopupBase* CurPopup = nullptr;

    // Bound to the backdrop's click. With no popup set it does nothing.
    void OnClick();
};

} // namespace pawvane
