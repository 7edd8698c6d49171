/*
 * Turns a popup's open and close calls into tween directions: the same code plays the tweens
 * forward to open and in reverse to close. The public calls funnel into Slide or SlideAndScale,
 * and of these two only SlideAndScale touches the open-popup record and the backdrop's tap target.
 */
#include "popup_base.h"

#include "platform/tween/tween_position.h"
#include "platform/tween/tween_scale.h"
#include "popup_bg_click.h"
#include "sound_catalog.h"
#include "sound_manager.h"

namespace pawvane {

PopupBase* PopupBase::fallbackRecord_ = nullptr;
PopupBase** PopupBase::openPopupRecord = nullptr;

namespace {

void Play(Tweener* tween, bool forward) {
    if (tween) tween->Play(forward);
}

// Kinds that are the open popup without taking the backdrop.
bool RecordsWithoutBackdrop(popupEnum kind) {
    return kind == popupEnum::UserLevelUp || kind == popupEnum::LanguageSelect ||
           kind == popupEnum::Credit || kind == popupEnum::CatInfo || kind == popupEnum::Settings;
}

} // namespace

PopupBase* PopupBase::OpenPopup() {
    return openPopupRecord ? *openPopupRecord : fallbackRecord_;
}

// The conditional yields the slot itself, not a copy, so the assignment lands in whichever slot
// OpenPopup reads.
void PopupBase::SetOpenPopup(PopupBase* popup) {
    (openPopupRecord ? *openPopupRecord : fallbackRecord_) = popup;
}

bool PopupBase::DrawsWithoutBackdrop() const {
    // NickSetting is added here, not in the helper, because SlideAndScale records every kind the
    // helper accepts.
    return RecordsWithoutBackdrop(myType) || myType == popupEnum::NickSetting;
}

void PopupBase::CallPup() {
    Slide(true);
}
void PopupBase::ClosePup() {
    Slide(false);
}
void PopupBase::CallPupTPTS() {
    SlideAndScale(true);
}
void PopupBase::ClosePupTPTS() {
    SlideAndScale(false);
}

void PopupBase::Slide(bool open) {
    SoundManager::Tap(kPopupTap);
    Play(myTp, open);
    if (!DrawsWithoutBackdrop()) Play(BackBG, open);
}

void PopupBase::SlideAndScale(bool open) {
    SoundManager::Tap(kPopupTap);
    Play(myTp, open);
    Play(myTs, open);
    // Leaving here keeps a popup that is already recorded in the record while NickSetting opens or
    // closes over it.
    if (myType == popupEnum::NickSetting) return;
    if (!RecordsWithoutBackdrop(myType)) {
        Play(BackBG, open);
        if (BGClick) BGClick->CurPopup = open ? this : nullptr;
    }
    // Opening a popup over another replaces the record; closing either clears it.
    SetOpenPopup(open ? this : nullptr);
}

} // namespace pawvane
