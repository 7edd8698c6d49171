// The lobby scene, Lobby (build index 1), as far as the lobby is built: its sound and the home
// screen (LobbyFront) with the header, the lead cat, the map choice and the start button.
//
// Its objects:
//   SoundManager (gives way to one that lives on)
//   UI Root > Lobby (LobbyFront) > Background, Header (gold, jewels), LeadCat, Map (name,
//     number, arrows, lock text), StartButton (+ LockCover)
#pragma once

namespace pawvane {

class Engine;

void BuildLobbyScene(Engine& engine);

} // namespace pawvane
