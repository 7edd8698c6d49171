/*
 * Runs the button's wired actions in order, skipping any that are empty.
 */
#include "hud_button.h"

#include "platform/game_object.h"

namespace pawvane {

void HudButton::Click() {
    if (!isActiveAndEnabled()) return;
    for (size_t i = 0; i < onClick.size(); ++i)
        if (onClick[i]) onClick[i]();
}

} // namespace pawvane
