/*
 * Hands the engine one builder function per scene, filed under its SceneEnum value, so those
 * values are the indices the engine knows the scenes by.
 */
#include "scenes.h"

#include "data/profile_enums.h"
#include "lobby_scene.h"
#include "main_scene.h"
#include "platform/engine.h"
#include "pre_load_scene.h"

namespace pawvane {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(static_cast<int>(SceneEnum::PreLoad), "PreLoad", BuildPreLoadScene);
    engine.RegisterScene(static_cast<int>(SceneEnum::Lobby), "Lobby", BuildLobbyScene);
    engine.RegisterScene(static_cast<int>(SceneEnum::Main), "Main", BuildMainScene);
}

} // namespace pawvane
