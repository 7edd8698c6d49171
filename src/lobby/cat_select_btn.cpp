/*
 * Draws a relay slot from CatIdx, IsLock and IsAble and passes a tap on an unlocked slot to the
 * lobby; a changed field shows only after SetData.
 */
#include "cat_select_btn.h"

#include "lobby/ui_manager.h"
#include "platform/game_object.h"
#include "platform/ui/sprite.h"

namespace pawvane {

std::string CatSelectBtn::CatSpriteName(int index) {
    return (index < 10 ? "Sprite_Cat0" : "Sprite_Cat") + std::to_string(index);
}

void CatSelectBtn::SetData() {
    if (LockObj) LockObj->SetActive(IsLock);
    if (CatImg) {
        const bool shown = !IsLock && IsAble;
        CatImg->gameObject().SetActive(shown);
        // The name is built only for a cat on show, so an empty slot's CatIdx of -1 is not turned
        // into a picture name.
        if (shown) CatImg->spriteName = CatSpriteName(CatIdx);
    }
    if (CatSlotImg) CatSlotImg->gameObject().SetActive(IsAble);
    if (CharOutLine) CharOutLine->SetActive(!IsLock);
}

void CatSelectBtn::OnClick() {
    if (IsLock) return;
    if (UIManager* ui = UIManager::instance) ui->CallCatList(slotIdx);
}

} // namespace pawvane
