/*
 * Hands a backdrop tap to the targeted popup's own virtual close.
 */
#include "popup_bg_click.h"

#include "popup_base.h"

namespace pawvane {

void PopupBGClick::OnClick() {
    if (CurPopup) CurPopup->ClosePupTPTS();
}

} // namespace pawvane
