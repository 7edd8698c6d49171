/*
 * Passes a backdrop tap to the popup that SlideAndScale last stored in CurPopup.
 */
#include "popup_bg_click.h"

#include "lobby/popup_base.h"

namespace pawvane {

void PopupBGClick::OnClick() {
    if (CurPopup) CurPopup->ClosePupTPTS();
}

} // namespace pawvane
