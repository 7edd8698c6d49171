// The sound effects and interface taps, one recipe per catalogue number.
#pragma once

#include "audio_buffer.h"

namespace pawvane::synth {

// Effect number `number` of the catalogue (0 … 21; 21 loops).
AudioBuffer RenderEffect(int number);
// Tap number `number` (0 button, 1 popup).
AudioBuffer RenderTap(int number);

} // namespace pawvane::synth
