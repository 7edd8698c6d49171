/*
 * Walk() either lifts the finger, holds still before a scene switch, or lets Look() judge the
 * current screen, and Look() calls Press() for its one tap. A tap spans two calls, so fingerDown_
 * and at_ carry it over, while waits_ keeps the last answer for calls that do not look.
 */
#include "first_start_walker.h"

#include "lobby/ui_manager.h"
#include "online/nick_setting_pup_control.h"
#include "online/preloader_manger.h"
#include "platform/engine.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/label.h"
#include "screen_point.h"

namespace pawvane {

bool BootWaitsOnTheNetwork() {
    const PreloaderManger* boot = PreloaderManger::instance;
    if (!boot || boot->preloadStarted()) return false;
    const bool story = boot->PreStory && boot->PreStory->activeInHierarchy();
    const bool loading = boot->LoadingTxt && boot->LoadingTxt->gameObject().activeInHierarchy();
    // A showing story makes this false even with the loading text up, since the player can act
    // then.
    return loading && !story;
}

FirstStartWalker::Step FirstStartWalker::Walk() {
    // The frame that lifts the finger, and a frame before a new scene, change nothing.
    if (fingerDown_) {
        // Lifting at the pressed point keeps the touch from moving.
        engine_.input.QueueTouchEnd(kFinger, at_);
        fingerDown_ = false;
        return {nullptr, waits_};
    }
    if (engine_.sceneSwitchPending()) return {nullptr, waits_};
    Step step = Look();
    waits_ = step.waits;
    return step;
}

FirstStartWalker::Step FirstStartWalker::Look() {
    if (const PreloaderManger* boot = PreloaderManger::instance) {
        // The story outranks the other boot checks; if Skip cannot be pressed, both fields stay
        // null and a later call tries again.
        if (boot->PreStory && boot->PreStory->activeInHierarchy())
            return {Press("SkipButton") ? "the story's Skip" : nullptr, nullptr};
        const NickSettingPupControl* nick = boot->nickPup;
        // Until the tween reaches 1, the checks below still apply.
        if (nick && nick->myTp && nick->myTp->tweenFactor() >= 1)
            return {nullptr, "the nickname dialog, for a name to be typed (a headless run types "
                             "none; --autoplay does)"};
        if (boot->heldForUpdate())
            return {nullptr, "the update notice: the backend expects a newer version of the game"};
        if (BootWaitsOnTheNetwork()) return {nullptr, "the backend's sign-in"};
        return {};
    }
    if (UIManager::instance)
        return {nullptr, "a tap on the lobby's Start (--autoplay plays a run)"};
    return {};
}

bool FirstStartWalker::Press(const char* objectName) {
    const GameObject* object = engine_.Find(objectName);
    const auto point = object ? ScreenPointOf(engine_, *object) : std::nullopt;
    // Returning before any state changes means taps_ counts queued presses only, and Walk() has no
    // finger to lift.
    if (!point) return false;
    at_ = *point;
    engine_.input.QueueTouchBegin(kFinger, at_);
    fingerDown_ = true;
    ++taps_;
    return true;
}

} // namespace pawvane
