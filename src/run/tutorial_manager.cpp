#include "tutorial_manager.h"

#include "character_controller_ingame.h"
#include "data/data_manager.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "shell/sound_manager.h"

namespace pawvane {

namespace {

// After the tap of step n (1..5), the next instruction comes this many real seconds later.
constexpr std::array<float, 5> kNextWait{1.0f, 1.7f, 1.5f, 4.0f, 0.3f};

void Show(GameObject* o, bool visible) {
    if (o) o->SetActive(visible);
}

} // namespace

void TutorialManager::Start() {
    StartCoroutine(WaitTime(kFirstWait));
}

GameObject* TutorialManager::Step(int n) const {
    const std::array<GameObject*, kSteps> steps{step_1, step_2, step_3, step_4, step_5, step_6};
    return n >= 1 && n <= kSteps ? steps[static_cast<size_t>(n - 1)] : nullptr;
}

Routine TutorialManager::WaitTime(float times_) {
    co_await WaitForSecondsRealtime(times_);
    // Takes the lock again in case SetTrue lifted it during the wait.
    isTrue = true;
    Show(bg_, true);
    engine().time.timeScale = 0;
    Show(Step(stepCnt + 1), true);
    showing_ = true;
    co_await WaitForSecondsRealtime(1);
    isTrue = false;
}

void TutorialManager::NextBtn() {
    if (isTrue) return;
    // From here stepCnt is the number of the instruction just tapped: after step 2 the wait is
    // kNextWait[1], 1.7 seconds.
    stepCnt += 1;
    showing_ = false;
    Show(bg_, false);
    engine().time.timeScale = 1;
    if (SoundManager* s = SoundManager::instance) s->TapSound(0);
    CharacterControllerIngame* runner = CharacterControllerIngame::instance;
    if (stepCnt == 1 && runner) runner->SetJump(false);
    if (stepCnt == 3 && runner) runner->SetJump(true);
    Show(Step(stepCnt), false);
    // Has to leave before the lookup below, as kNextWait has five entries and step 6 would index
    // past them.
    if (stepCnt >= kSteps) {
        Finish();
        return;
    }
    // Taps stay ignored until the next instruction is up.
    isTrue = true;
    StartCoroutine(WaitTime(kNextWait[static_cast<size_t>(stepCnt - 1)]));
}

void TutorialManager::Finish() {
    if (PreferenceStore* prefs = engine().services().prefs) prefs->SetBool(kDoneKey, true);
    DataManager* dm = DataManager::instance;
    if (!dm) {
        engine().LoadScene(static_cast<int>(SceneEnum::Lobby));
        return;
    }
    // The tutorial's dodges, smashes and skills count for no mission: cleared as the result's
    // way back clears a run's, so the first real run starts from nothing.
    dm->ResetValue();
    dm->ResetRunTotals();
    dm->SetNewScene(SceneEnum::Lobby);
}

void TutorialManager::SkipTutorial() {
    // A skip can come while an instruction holds time at 0, so time is restored before the scene
    // changes.
    engine().time.timeScale = 1;
    Finish();
}

void TutorialManager::SetTrue() {
    isTrue = false;
}

} // namespace pawvane
