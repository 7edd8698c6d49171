// The game's three scenes, by build index: PreLoad (0), Lobby (1) and Main (2).
//
// The lobby and the run register their builders here as they are written; until then their
// scenes load empty, which is enough to carry the persistent managers across scene changes.
#pragma once

namespace pawvane {

class Engine;

void RegisterScenes(Engine& engine);

} // namespace pawvane
