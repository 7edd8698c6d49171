// TutoKeySlotBtn: the lobby tutorial's key. A press shows the key picture under the finger, a
// drag moves it, and any release, however short the drag, uses the key: the first box opens
// (SetMousePos). On the desktop Return presses it as a tap does.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/ui_event_handler.h"

namespace pawvane {

class Sprite;
class TutorialControl;
class UIRoot;

class TutoKeySlotBtn : public Component, public UIEventHandler {
public:
    // ---- scene-set -------------------------------------------------------------------------
    Sprite* MouseImg = nullptr; // follows the finger
    TutorialControl* tuto = nullptr;

    Vector2 PrePos{0, 0}; // the last drag step; (0, 0) while no drag runs
    UIRoot* mRoot = nullptr;

    void OnPress(bool isPressed) override;
    void OnDrag(Vector2 delta) override;
    bool ClaimsDrag() const override { return true; }
    // The key is used: the box opens.
    void SetMousePos();
};

} // namespace pawvane
