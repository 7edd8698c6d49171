/*
 * Plays the stages of a box opening on the cage: key and door, escape, glow, cage back, cat
 * hidden. The stages share r_catNum, which CatEscape stores so that CageClose can stop the same
 * cat's animation, and which FalseNewCat sets back to 0. Only that final hiding is scheduled here;
 * the other stages run when the caller calls them, and they rely on the order given in the header.
 */
#include "box_view_control.h"

#include "data/data_manager.h"
#include "lobby/key_slot_btn.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_rotation.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

#include <algorithm>

namespace pawvane {

namespace {

void Show(Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

} // namespace

void BoxViewControl::setData() {
    const DataManager* dm = DataManager::instance;
    // Without a DataManager the loop does not run and the slots keep their earlier isUsed flags.
    for (size_t i = 0; dm && i < BoxKeys.size(); ++i)
        if (BoxKeys[i])
            BoxKeys[i]->isUsed =
                dm->getUserStateListData(DataListType::haveKeyList, static_cast<int>(i)) > 0;
    resetKeyObj();
}

void BoxViewControl::resetKeyObj() {
    for (GameObject* key : KeyObjs)
        if (key) key->SetActive(false);
}

void BoxViewControl::PlayCatGetAnim() {
    isBoxGetAnim = true;
    resetKeyObj();
    for (Button* b : keyBtns)
        if (b) b->SetIsEnabled(false);
    // A key grade below the base gives a negative number, which becomes a huge size_t, so the
    // single bound check below rejects values off either end.
    const size_t grade = static_cast<size_t>(static_cast<int>(curKeyType) - kKeyGradeBase);
    if (grade < KeyObjs.size() && KeyObjs[grade]) KeyObjs[grade]->SetActive(true);
    if (cageAnjim) cageAnjim->SetTrigger("Open");
    if (doorTween) doorTween->PlayForward();
}

Animator* BoxViewControl::EscapingCat(int catNum) const {
    if (catNum < 0 || static_cast<size_t>(catNum) >= newCat.size()) {
        PV_LOG_WARN("no escaping cat for cat %d", catNum);
        return nullptr;
    }
    // The element itself may be null as well, so callers test the result in both cases.
    return newCat[static_cast<size_t>(catNum)];
}

void BoxViewControl::CatEscape(int catNum) {
    r_catNum = catNum;
    if (CageOBJ) CageOBJ->SetActive(false);
    Show(CatAnim, false);
    if (Animator* cat = EscapingCat(catNum)) {
        cat->gameObject().SetActive(true);
        cat->SetTrigger("Play");
    }
    // It stands where the cage was, and hops away once the cage is back.
    if (escapeTween) {
        escapeTween->SetEnabled(false);
        escapeTween->SetTweenFactor(0);
    }
    if (KeyPSs[0]) KeyPSs[0]->Play();
}

void BoxViewControl::GetCatEffect(int cGrade) {
    resetKeyObj();
    if (cageAnjim) cageAnjim->SetTrigger("Close");
    if (doorTween) doorTween->PlayReverse();
    if (!PSGlowColors.empty()) {
        const int last = static_cast<int>(PSGlowColors.size()) - 1;
        // With three glow colours, cat grade 2 takes element 1 and grade 5 is clamped to element
        // 2. The colour is set before Play so that the burst starts with it.
        const Color glow = PSGlowColors[static_cast<size_t>(std::clamp(cGrade - 1, 0, last))];
        for (ParticleSystem* ps : {KeyPSs[1], KeyPSs[2]})
            if (ps) ps->startColor = glow;
    }
    if (KeyPSs[1]) KeyPSs[1]->Play();
}

void BoxViewControl::CageClose() {
    if (CageOBJ) CageOBJ->SetActive(true);
    Show(CatAnim, true);
    if (Animator* cat = EscapingCat(r_catNum)) cat->SetTrigger("Stop");
    if (escapeTween) escapeTween->Restart();
    // A hide still pending from an earlier close would cut this cat's hop short, so it is dropped
    // before the new one is scheduled.
    CancelInvoke("FalseNewCat");
    Invoke("FalseNewCat", kHideEscapedSeconds, [this] { FalseNewCat(); });
}

void BoxViewControl::FalseNewCat() {
    // When this is called directly, the pending timer must go too, or it would later hide a cat
    // that has just been shown.
    CancelInvoke("FalseNewCat");
    for (Animator* cat : newCat)
        Show(cat, false);
    r_catNum = 0;
}

void BoxViewControl::enableDesText(bool isEable) {
    Show(BoxDesTxt, isEable);
    // isEable governs the hint alone. Each button follows its slot's isUsed, which undoes the
    // blanket disabling in PlayCatGetAnim but leaves a slot without keys disabled.
    for (size_t i = 0; i < keyBtns.size() && i < BoxKeys.size(); ++i)
        if (keyBtns[i] && BoxKeys[i]) keyBtns[i]->SetIsEnabled(BoxKeys[i]->isUsed);
}

} // namespace pawvane
