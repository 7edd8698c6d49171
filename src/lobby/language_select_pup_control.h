// LanguageSelectPupControl: the language popup, opened from the options popup. One toggle per
// language in one group; taking a toggle switches the interface language at once (every shown
// localized text changes) and stores the choice in the profile (DataManager::myLanguage, kept
// under "Language"; English when nothing is stored, as the boot reads it).
//
// Closing it hands the back key to the options popup again, 0.1 s later (SetParentPup).
#pragma once

#include "shell/popup_base.h"

#include <string>
#include <vector>

namespace pawvane {

class Toggle;

class LanguageSelectPupControl : public PopupBase {
public:
    // ---- scene-set -------------------------------------------------------------------------
    // The options popup (OptionPupControl) it is opened from; held as its popup base, which is
    // all this popup needs of it.
    PopupBase* myParent = nullptr;
    // One toggle per language, in the order of Localization::kLanguages, in one group.
    std::vector<Toggle*> mySelectLangs;
    // The language names, in the same order.
    std::vector<std::string> myLangTxts;

    static constexpr float kParentDelay = 0.1f;

    void CallPupTPTS() override;
    void ClosePupTPTS() override;
    // Cancels a pending call of itself and makes myParent the open popup again.
    void SetParentPup();
    // Marks the stored language and sets the interface to it.
    void initLang();
    // Takes the language whose toggle is on. Bound to the toggles' change.
    void ClickLangBtn();

    // Toggle index of a stored language name: 0 for "Korean" and for any name that is not one
    // of the five.
    static int LanguageIndexOf(std::string_view stored);

protected:
    void Start() override;

private:
    // The profile's language; without a profile (a scene opened alone), the interface's.
    std::string StoredLanguage() const;
    // The name at `index`, or nullptr (logged) when the scene gave fewer names.
    const std::string* NameAt(int index) const;
};

} // namespace pawvane
