// The sound manager every scene that plays sound builds: two music channels, one for effects,
// the clip lists of the sound catalogue. Where a sound manager lives on from an earlier scene,
// the new one gives way to it (a second one destroys itself).
#pragma once

namespace pawvane {

class Engine;

void BuildSoundManager(Engine& engine);

} // namespace pawvane
