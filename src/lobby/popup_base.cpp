/*
 * Opens and closes popups by playing their tweens forward or back, with myType deciding whether
 * the backdrop takes part. CallPupTPTS and ClosePupTPTS also play the scale tween, set the
 * backdrop's click target and keep the record of the open popup; CallPup and ClosePup leave that
 * record alone.
 */
#include "popup_base.h"

#include "lobby/popup_bg_click.h"
#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "shell/sound_manager.h"

namespace pawvane {

// Holds the open popup while openPopupRecord points to no other place.
PopupBase* PopupBase::fallbackRecord_ = nullptr;
PopupBase** PopupBase::openPopupRecord = nullptr;

namespace {

constexpr int kPopupTap = 1;

void PopupSound() {
    if (SoundManager::instance) SoundManager::instance->TapSound(kPopupTap);
}

void Play(Tweener* tween, bool forward) {
    if (tween) tween->Play(forward);
}

// Kinds that are the open popup without taking the backdrop.
bool RecordsWithoutBackdrop(popupEnum kind) {
    return kind == popupEnum::UserLevelUp || kind == popupEnum::LanguageSelect ||
           kind == popupEnum::Credit || kind == popupEnum::CatInfo;
}

} // namespace

PopupBase* PopupBase::OpenPopup() {
    return openPopupRecord ? *openPopupRecord : fallbackRecord_;
}

// The conditional yields the variable itself, so the assignment writes to the same place OpenPopup
// reads.
void PopupBase::SetOpenPopup(PopupBase* popup) {
    (openPopupRecord ? *openPopupRecord : fallbackRecord_) = popup;
}

bool PopupBase::DrawsWithoutBackdrop() const {
    return RecordsWithoutBackdrop(myType) || myType == popupEnum::NickSetting;
}

void PopupBase::CallPup() {
    PopupSound();
    Play(myTp, true);
    if (!DrawsWithoutBackdrop()) Play(BackBG, true);
}

void PopupBase::ClosePup() {
    PopupSound();
    Play(myTp, false);
    if (!DrawsWithoutBackdrop()) Play(BackBG, false);
}

void PopupBase::CallPupTPTS() {
    PopupSound();
    Play(myTp, true);
    Play(myTs, true);
    // This kind returns before the record is written, so a popup already open beneath it stays the
    // recorded one. ClosePupTPTS returns at the same point to match.
    if (myType == popupEnum::NickSetting) return;
    if (!RecordsWithoutBackdrop(myType)) {
        Play(BackBG, true);
        if (BGClick) BGClick->CurPopup = this;
    }
    SetOpenPopup(this);
}

void PopupBase::ClosePupTPTS() {
    PopupSound();
    Play(myTp, false);
    Play(myTs, false);
    if (myType == popupEnum::NickSetting) return;
    if (!RecordsWithoutBackdrop(myType)) {
        Play(BackBG, false);
        if (BGClick) BGClick->CurPopup = nullptr;
    }
    // The record is emptied, not set back to an earlier popup.
    SetOpenPopup(nullptr);
}

} // namespace pawvane
