// CatSelectBtn: one relay-slot button of the lobby. It shows the cat placed in its relay slot, an
// empty frame, or the lock of a slot not opened yet; a tap on an open slot opens the cat list to
// fill it (UIManager::CallCatList). The lobby fills CatIdx, IsLock and IsAble from the relay
// lists and calls SetData whenever the slot changes.
#pragma once

#include "platform/component.h"
#include "platform/ui/ui_event_handler.h"

#include <string>

namespace pawvane {

class GameObject;
class Sprite;

class CatSelectBtn : public Component, public UIEventHandler {
public:
    // ---- scene-set -------------------------------------------------------------------------
    Sprite* CatImg = nullptr;
    int slotIdx = 0;               // the relay slot, 0 to 3
    GameObject* LockObj = nullptr; // optional
    GameObject* CharOutLine = nullptr;
    Sprite* CatSlotImg = nullptr;

    int CatIdx = -1;
    bool IsLock = false;
    bool IsAble = false; // the slot holds a cat

    void SetData();
    void OnClick() override;

    // The picture of cat `index`: "Sprite_Cat0" and the index below 10, "Sprite_Cat" and the
    // index from 10.
    static std::string CatSpriteName(int index);
};

} // namespace pawvane
