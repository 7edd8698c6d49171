/*
 * The roll's finish sets isEnd and the parent's isCreditEnd together, and a successful close
 * clears both, so the next opening has to wait for its own roll.
 */
#include "credit_pup_coontrol.h"

#include "lobby/option_pup_control.h"
#include "platform/tween/tween_position.h"

namespace pawvane {

void CreditPupCoontrol::CallPup() {
    PopupBase::CallPup();
    SetOpenPopup(this);
    if (myCreaditTP) myCreaditTP->Restart();
}

void CreditPupCoontrol::SetEnd() {
    if (myParent) myParent->isCreditEnd = true;
    isEnd = true;
}

void CreditPupCoontrol::ClosePup() {
    // An early close changes nothing, flags included.
    if (!isEnd) return;
    PopupBase::ClosePup();
    if (myParent) myParent->isCreditEnd = false;
    isEnd = false;
    Invoke("SetParentPup", kParentDelay, [this] { SetParentPup(); });
}

void CreditPupCoontrol::SetParentPup() {
    CancelInvoke("SetParentPup");
    SetOpenPopup(myParent);
}

} // namespace pawvane
