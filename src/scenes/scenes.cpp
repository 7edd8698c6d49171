#include "scenes.h"

#include "data/profile_enums.h"
#include "platform/engine.h"
#include "pre_load_scene.h"

namespace pawvane {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(static_cast<int>(SceneEnum::PreLoad), "PreLoad", BuildPreLoadScene);
    engine.RegisterScene(static_cast<int>(SceneEnum::Lobby), "Lobby", [](Engine&) {});
    engine.RegisterScene(static_cast<int>(SceneEnum::Main), "Main", [](Engine&) {});
}

} // namespace pawvane
