// Every clip of the game's sound catalogue (src/shell/sound_catalog.h), by name.
#pragma once

#include "audio_buffer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pawvane::synth {

enum class ClipKind { Music, Effect, Tap };

struct ClipEntry {
    ClipKind kind;
    int number;
    std::string_view name;
};

// Music, then effects, then taps, each in number order.
const std::vector<ClipEntry>& AllClips();
AudioBuffer RenderClip(const ClipEntry& clip);
// The clip as the bytes of its WAV file.
std::vector<uint8_t> RenderClipWav(const ClipEntry& clip);

} // namespace pawvane::synth
