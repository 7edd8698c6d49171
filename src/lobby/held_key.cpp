#include "held_key.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_root.h"

namespace pawvane::held_key {

void Show(Sprite* icon, const Transform& slot, Vector2 prePos) {
    if (!icon) return;
    icon->gameObject().SetActive(true);
    // The slot and the icon may hang under different parents: place it by world position.
    if (prePos == Vector2{0, 0}) icon->transform().SetPosition(slot.position());
}

void Park(Sprite* icon) {
    if (!icon) return;
    icon->gameObject().SetActive(false);
    icon->transform().localPosition = kParked;
}

void Follow(Component& owner, UIRoot*& root, Sprite* icon, Vector2 delta) {
    if (!root) root = FindInParents<UIRoot>(owner.gameObject());
    if (const UIInputSystem* input = UIInputSystem::Of(owner.engine()))
        if (UITouch* touch = input->currentTouch()) touch->CancelClick();
    if (!icon) return;
    // Window pixels to virtual pixels (the UI's world), then to the icon's parent's axes.
    const float adjust = root ? root->pixelSizeAdjustment() : 1.0f;
    Transform& t = icon->transform();
    const Vector3 scale = t.parent() ? t.parent()->lossyScale() : Vector3{1, 1, 1};
    t.localPosition.x += delta.x * adjust / (scale.x != 0 ? scale.x : 1);
    t.localPosition.y += delta.y * adjust / (scale.y != 0 ? scale.y : 1);
}

} // namespace pawvane::held_key
