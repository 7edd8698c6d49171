// BoxViewControl: the keys-and-boxes view's cage, standing in the lobby's 3D world, and the
// view's own screen part (the hint under the cage and the spot a key is dropped on). The lobby
// controller runs a box's sequence through it (UIManager::ClickKeySlot and the steps after it):
//
//   drop      PlayCatGetAnim: the key shows in the lock, the door opens, the key slots wait
//   +2 s      CatEscape: the cage and the caged cat vanish in a burst, the cat won stands there
//   +3 s      GetCatEffect: the glow of the cat's grade; the door closes behind the scenes
//   +4 s      CageClose: the cage is back, the cat won hops away and hides 0.2 s later
//
// The animators carry the triggers "Open"/"Close" (cage) and "Play"/"Stop" (the escaping cat);
// what moves on screen is our own held tweens beside them (the door's swing, the cat's hop),
// played with the triggers, so the motion needs nothing of the renderer.
#pragma once

#include "data/reward_enums.h"
#include "platform/component.h"
#include "platform/math.h"

#include <array>
#include <vector>

namespace pawvane {

class Animator;
class Button;
class GameObject;
class KeySlotBtn;
class Label;
class ParticleSystem;
class TweenPosition;
class TweenRotation;

class BoxViewControl : public Component {
public:
    static constexpr float kHideEscapedSeconds = 0.2f;

    // ---- scene-set -------------------------------------------------------------------------
    std::vector<GameObject*> KeyObjs; // the key in the cage's lock, by grade - 2000
    Animator* cageAnjim = nullptr;
    Animator* CatAnim = nullptr;      // the caged cat
    std::vector<Animator*> newCat;    // one escaping cat per cat index
    std::vector<KeySlotBtn*> BoxKeys; // by grade - 2000
    std::vector<Button*> keyBtns;     // the key slots' buttons, the same order
    Label* BoxDesTxt = nullptr;       // the hint under the cage
    GameObject* CageOBJ = nullptr;
    std::array<ParticleSystem*, 3> KeyPSs{}; // 0 the opening burst, 1 and 2 the grade's glow
    std::vector<Color> PSGlowColors;         // element g - 1 for cat grade g
    // Our own: the door's swing (forward opens it) and the escaping cat's hop out of the cage.
    TweenRotation* doorTween = nullptr;
    TweenPosition* escapeTween = nullptr;

    // ---- state -----------------------------------------------------------------------------
    bool isBoxGetAnim = false; // a box sequence is playing
    KeyGrade curKeyType = KeyGrade::Normal;
    int r_catNum = 0; // the escaping cat

    // Every key slot takes drags by whether it holds keys; the lock shows no key.
    void setData();
    void resetKeyObj();
    void PlayCatGetAnim();
    void CatEscape(int catNum);
    void CageClose();
    void FalseNewCat();
    void GetCatEffect(int cGrade);
    void enableDesText(bool isEable);

private:
    Animator* EscapingCat(int catNum) const;
};

} // namespace pawvane
