// The key icon that follows the finger while a key is dragged to the cage: the free keys' slots
// (KeySlotBtn) and the lobby tutorial's key (TutoKeySlotBtn) move it the same way. It waits
// hidden at kParked, under the view, between drags.
#pragma once

#include "platform/math.h"

namespace pawvane {

class Component;
class Sprite;
class Transform;
class UIRoot;

namespace held_key {

inline constexpr Vector3 kParked{0, -1000, 0};

// The press: the icon shows, over `slot` unless a drag already placed it (prePos not (0, 0)).
void Show(Sprite* icon, const Transform& slot, Vector2 prePos);
// The release: the icon hides and waits at kParked.
void Park(Sprite* icon);
// One drag step of `delta` window pixels: the UI root of `owner` is looked up once (kept in
// `root`), the touch's click is cancelled (a drag is never a tap), and the icon moves by the
// delta in virtual pixels, turned into its parent's axes.
void Follow(Component& owner, UIRoot*& root, Sprite* icon, Vector2 delta);

} // namespace held_key
} // namespace pawvane
