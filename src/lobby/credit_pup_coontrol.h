// CreditPupCoontrol: the credits, opened from the options popup. Opening it (CallPup: the slide,
// no backdrop) makes it the open popup and starts the roll from its beginning; the end of the
// roll (SetEnd, bound to the roll tween's finish) lets it close. Until then neither its close
// button nor the back key closes it. Once closed, the options popup is the open popup again 0.1 s
// later (SetParentPup).
#pragma once

#include "shell/popup_base.h"

namespace pawvane {

class OptionPupControl;
class TweenPosition;

class CreditPupCoontrol : public PopupBase {
public:
    static constexpr float kParentDelay = 0.1f;

    // ---- scene-set -------------------------------------------------------------------------
    OptionPupControl* myParent = nullptr;
    TweenPosition* myCreaditTP = nullptr; // the roll

    // ---- state -----------------------------------------------------------------------------
    bool isEnd = false; // the roll has ended

    void CallPup() override;
    // Ignored until the roll has ended.
    void ClosePup() override;
    // Cancels a pending call of itself and makes the options popup the open popup.
    void SetParentPup();
    // The end of the roll.
    void SetEnd();
};

} // namespace pawvane
