/*
 * An object not tagged Player passes through without effect, and so does the runner while there is
 * no run controller instance.
 */
#include "portal_scripts.h"

#include "platform/box_collider.h"
#include "platform/game_object.h"
#include "run/character_controller_ingame.h"

namespace pawvane {

void PortalScripts::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (CharacterControllerIngame* r = CharacterControllerIngame::instance) r->NextMap();
}

} // namespace pawvane
