// PopupBase: the base of every popup, the lobby's and the boot's dialogs. Opens and closes the
// popup with its slide (myTp) and scale (myTs) tweens, drives the shared dark backdrop (BackBG)
// and its tap catcher (BGClick), and keeps the lobby's record of the one open popup, which the
// back key closes. It lives in the shell, below both scenes' libraries, so the boot's dialogs
// (src/online) need not link the lobby.
//
// The record is UIManager::curOpenPopup. The lobby controller points openPopupRecord at that
// field when it is created (and back at nullptr when it goes); until then, and in scenes without
// a lobby controller, the record is the fallback slot kept here, so popups behave the same.
//
// Kinds UserLevelUp, LanguageSelect, Credit, CatInfo, Settings and NickSetting are drawn without
// the backdrop; NickSetting is never recorded as the open popup.
#pragma once

#include "platform/component.h"
#include "popup_enum.h"

namespace pawvane {

class PopupBGClick;
class TweenPosition;
class TweenScale;

class PopupBase : public Component {
public:
    // ---- scene-set -------------------------------------------------------------------------
    TweenPosition* BackBG = nullptr; // the shared backdrop's slide in and out
    TweenPosition* myTp = nullptr;   // the popup's own slide
    TweenScale* myTs = nullptr;      // the popup's own scale
    popupEnum myType = popupEnum::CatList;
    PopupBGClick* BGClick = nullptr;

    // Open or close with the slide only; neither the record nor the backdrop target changes.
    virtual void CallPup();
    virtual void ClosePup();
    // Open or close with slide and scale, keeping the open-popup record and the backdrop target.
    virtual void CallPupTPTS();
    virtual void ClosePupTPTS();

    // ---- the open-popup record ---------------------------------------------------------------
    static PopupBase** openPopupRecord;
    static PopupBase* OpenPopup();
    static void SetOpenPopup(PopupBase* popup);

    // Kinds drawn without the backdrop.
    bool DrawsWithoutBackdrop() const;

private:
    // The base operations: open (forward) or close (in reverse).
    void Slide(bool open);
    void SlideAndScale(bool open);

    static PopupBase* fallbackRecord_;
};

} // namespace pawvane
