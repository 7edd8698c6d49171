/*
 * Waits in a coroutine, then asks the DataManager, if there is one, for the lobby scene.
 */
#include "next_scene.h"

#include "data/data_manager.h"

namespace pawvane {

void NextScene::Start() {
    StartCoroutine(LoadLobby());
}

Routine NextScene::LoadLobby() {
    co_await WaitForSeconds(kDelaySeconds);
    if (DataManager* dm = DataManager::instance) dm->SetNewScene(SceneEnum::Lobby);
}

} // namespace pawvane
