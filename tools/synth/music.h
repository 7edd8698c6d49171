// The music loops: one style per map and one for the lobby, each a mood of its own.
#pragma once

#include "audio_buffer.h"

namespace pawvane::synth {

// Renders music number `number` of the catalogue (0 lobby … 6 Spring).
AudioBuffer RenderMusic(int number);

} // namespace pawvane::synth
