/*
 * Both trigger callbacks pass through one helper, so entering and leaving obey the same guards and
 * differ only in the speed they set.
 */
#include "character_slow.h"

#include "character_controller_ingame.h"
#include "game_controller.h"
#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "track_link.h"

namespace pawvane {

namespace {
void Slow(const Collider& other, bool entering) {
    const GameController* gc = GameController::instance;
    TrackLink* track = TrackLink::instance;
    if (!gc || !track || !other.gameObject().CompareTag("Player") || gc->isInvincibility) return;
    // ResumeSpeed is asked on leaving, not remembered on entry, so it reflects the combo as it
    // stands then.
    track->SetTrackSpeed(entering ? CharacterControllerIngame::kSlowZoneSpeed : gc->ResumeSpeed());
}
} // namespace

void CharacterSlow::OnTriggerEnter(Collider& other) {
    Slow(other, true);
}

void CharacterSlow::OnTriggerExit(Collider& other) {
    Slow(other, false);
}

} // namespace pawvane
