/*
 * Walks the lobby tutorial forward by one index, curTutoIdx. CallTuto slides the panel in and
 * takes the first step, later calls of NextStepTuto take the others, and StartGame or ClickSkipBtn
 * ends it. Showing a step does not hide the one before: resetTutoObj has to be called for that.
 */
#include "tutorial_control.h"

#include "data/data_manager.h"
#include "lobby/cat_select_btn.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

namespace pawvane {

namespace {

void SwitchOn(Toggle* tab) {
    if (tab) tab->Set(true);
}

} // namespace

void TutorialControl::CallTuto() {
    if (TutoTP) {
        TutoTP->ResetToBeginning();
        TutoTP->PlayForward();
    }
    NextStepTuto();
}

void TutorialControl::NextStepTuto() {
    UIManager* ui = UIManager::instance;
    DisableBg(true);
    if (ui) ui->isTutoPlay = true;
    const int steps = static_cast<int>(TutoObjs.size());
    // The index stops at the number of steps: with three it runs -1, 0, 1, 2, 3, and at 3 no
    // further step is shown.
    if (curTutoIdx < steps) ++curTutoIdx;
    if (curTutoIdx < steps) ShowStep(curTutoIdx);
    if (!ui) return;
    if (curTutoIdx == 0) {
        if (SkipBtn) SkipBtn->SetActive(false);
        SwitchOn(mainBtns[1]);
        ui->KeySlotInit(false);
        ui->PlayMapCameraTween(kKeysView);
    } else if (curTutoIdx == 1) {
        if (SkipBtn) SkipBtn->SetActive(true);
        // The box is done with, so ClickSkipBtn works again.
        isGetCat = false;
        SwitchOn(mainBtns[0]);
        ui->resetFirstCat();
        ui->PlayMapCameraTween(kHomeView);
    }
}

void TutorialControl::ShowStep(int index) {
    GameObject* step = TutoObjs[static_cast<size_t>(index)];
    if (step) step->SetActive(true);
}

void TutorialControl::DisableBg(bool flag) {
    if (bg) bg->gameObject().SetActive(flag);
}

void TutorialControl::resetTutoObj() {
    for (GameObject* step : TutoObjs)
        if (step) step->SetActive(false);
}

void TutorialControl::SetCatImg() {
    const DataManager* dm = DataManager::instance;
    if (!catImg || !dm) return;
    // Reads the stored relay, so the cat must be placed in its slot before this is called, as
    // UIManager::SetCharSelect does.
    const int cat = dm->getUserStateListData(DataListType::selectCatList, kTutoRelaySlot);
    if (cat >= 0) catImg->spriteName = CatSelectBtn::CatSpriteName(cat);
    catImg->gameObject().SetActive(true);
}

void TutorialControl::SetCatEquip() {
    // The instruction goes before the list opens; the next step comes from
    // UIManager::SetCharSelect once a cat is placed.
    resetTutoObj();
    if (UIManager* ui = UIManager::instance) ui->CallCatList(kTutoRelaySlot);
}

void TutorialControl::MarkDone() {
    if (PreferenceStore* prefs = engine().services().prefs)
        prefs->SetBool(UIManager::kLobbyTutoKey, true);
}

void TutorialControl::StartGame() {
    DataManager* dm = DataManager::instance;
    // started_ lets the start happen once: a second press does not save or change the scene again,
    // and the skip is refused from here on.
    if (started_ || !dm) return;
    started_ = true;
    MarkDone();
    SoundManager::Tap(kButtonTap);
    if (SoundManager* s = SoundManager::instance) s->OffSound();
    if (UIManager* ui = UIManager::instance) {
        ui->isTutoPlay = false;
        ui->SetPreloader();
    }
    if (!dm->isServerEmpty) dm->SaveToServerData();
    dm->SetNewScene(SceneEnum::Main);
    dm->setAnalyticsEvent("TutoStart", "");
}

void TutorialControl::ClickSkipBtn() {
    if (isGetCat || started_) return;
    MarkDone();
    if (TutoTP) TutoTP->PlayReverse();
    SwitchOn(mainBtns[0]);
    UIManager* ui = UIManager::instance;
    if (ui) {
        ui->isTutoPlay = false;
        ui->resetFirstCat();
        ui->PlayMapCameraTween(kHomeView);
    }
    DataManager* dm = DataManager::instance;
    if (dm && !dm->isServerEmpty) dm->SaveToServerData();
}

} // namespace pawvane
