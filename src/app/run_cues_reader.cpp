#include "run_cues_reader.h"

#include "platform/transform.h"
#include "run/character_controller_ingame.h"
#include "run/game_controller.h"

namespace pawvane {

render::RunCues ReadRunCues() {
    const GameController* gc = GameController::instance;
    const CharacterControllerIngame* runner = CharacterControllerIngame::instance;
    if (!gc || !runner) return {};
    // The dodge combo falls back to 0 on a hit: only a rise is a dodge.
    return {gc->isGameStart && !gc->isCharDeath, gc->AvoidCount(), gc->UserGold(),
            runner->transform().position()};
}

} // namespace pawvane
