/*
 * The stored language name becomes an index, which picks both the toggle to mark and the name
 * handed to the localization. initLang takes this path at Start and at each opening, while
 * ClickLangBtn goes the other way, from the toggle that is on to the name it applies and saves.
 * The toggles and myLangTxts must therefore share the order of Localization::LanguageIndex.
 */
#include "language_select_pup_control.h"

#include "data/data_manager.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/ui/toggle.h"

namespace pawvane {

int LanguageSelectPupControl::LanguageIndexOf(std::string_view stored) {
    // A name the localization does not know falls back to index 0, the first language.
    return Localization::LanguageIndex(stored).value_or(0);
}

const std::string* LanguageSelectPupControl::NameAt(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < myLangTxts.size())
        return &myLangTxts[static_cast<size_t>(index)];
    PV_LOG_WARN("LanguageSelectPupControl: no language name %d", index);
    return nullptr;
}

std::string LanguageSelectPupControl::StoredLanguage() const {
    if (DataManager* dm = DataManager::instance) return dm->myLanguage();
    PV_LOG_WARN("LanguageSelectPupControl: no profile; the interface's language is marked");
    return std::string(engine().localization().language());
}

void LanguageSelectPupControl::Start() {
    initLang();
}

void LanguageSelectPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    initLang();
}

void LanguageSelectPupControl::ClosePupTPTS() {
    PopupBase::ClosePupTPTS();
    Invoke("SetParentPup", kParentDelay, [this] { SetParentPup(); });
}

void LanguageSelectPupControl::SetParentPup() {
    // Drops the delayed call if this one came first, so the parent is not made the open popup a
    // second time.
    CancelInvoke("SetParentPup");
    SetOpenPopup(myParent);
}

void LanguageSelectPupControl::initLang() {
    const int index = LanguageIndexOf(StoredLanguage());
    // Marking is not choosing: the toggles change without telling ClickLangBtn, so opening the
    // popup never writes the profile.
    for (size_t i = 0; i < mySelectLangs.size(); ++i)
        if (Toggle* t = mySelectLangs[i]; t && static_cast<int>(i) == index) t->Set(true, false);
    // The others go off only after the chosen toggle is on, so the marking does not pass through a
    // state with none on.
    for (size_t i = 0; i < mySelectLangs.size(); ++i)
        if (Toggle* t = mySelectLangs[i]; t && static_cast<int>(i) != index) t->Set(false, false);
    if (const std::string* name = NameAt(index)) engine().localization().SetLanguage(*name);
}

void LanguageSelectPupControl::ClickLangBtn() {
    // A click in the group calls this for the toggle that goes off and for the one that comes
    // on; the second call is the choice.
    if (const Toggle* changed = Toggle::current(); changed && !changed->value()) return;
    int index = -1;
    for (size_t i = 0; i < mySelectLangs.size(); ++i)
        if (mySelectLangs[i] && mySelectLangs[i]->value()) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) {
        PV_LOG_WARN("LanguageSelectPupControl: no language toggle is on");
        return;
    }
    const std::string* name = NameAt(index);
    // Without a name for the toggle, neither the interface nor the profile changes.
    if (!name) return;
    engine().localization().SetLanguage(*name);
    if (DataManager* dm = DataManager::instance) dm->myLanguage(*name);
}

} // namespace pawvane
