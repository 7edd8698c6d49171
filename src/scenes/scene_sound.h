// The sound manager as every scene that plays sounds builds it: two music channels and one
// effect channel, with the clip lists of sound_catalog.h. Where one lives on from an earlier
// scene, the new one gives way to it (a second SoundManager destroys itself).
#pragma once

namespace pawvane {

class Engine;
class SoundManager;

SoundManager& BuildSoundManager(Engine& engine);

} // namespace pawvane
