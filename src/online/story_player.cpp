/*
 * Runs the story as one coroutine that is restarted on enable: it shows a panel, waits, moves on
 * and finally hands control to the boot.
 */
#include "story_player.h"

#include "platform/game_object.h"
#include "preloader_manger.h"

namespace pawvane {

void StoryPlayer::OnEnable() {
    // Drops a run left over from an earlier enable, so that two never switch panels at once.
    StopAllCoroutines();
    StartCoroutine(Play());
}

void StoryPlayer::Show(int index) {
    current_ = index;
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) panels[i]->SetActive(static_cast<int>(i) == index);
}

Routine StoryPlayer::Play() {
    for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
        Show(i);
        co_await WaitForSeconds(panelSeconds);
    }
    // With no panels this is reached at once, still inside OnEnable, because a coroutine's first
    // step runs within StartCoroutine.
    PreloaderManger::WithBoot("the end of the story",
                              [](PreloaderManger& boot) { boot.CallPreLoad(); });
}

} // namespace pawvane
