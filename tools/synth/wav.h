// 16-bit PCM WAV files: encoding a buffer, and reading the header back for checks.
#pragma once

#include "audio_buffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pawvane::synth {

// A mono 16-bit PCM WAV file of the buffer; samples beyond ±1 are clamped.
std::vector<uint8_t> EncodeWav(const AudioBuffer& buffer);

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples; // interleaved
};

// Reads a PCM WAV file as EncodeWav writes it (RIFF, "fmt " then "data"); nullopt otherwise.
std::optional<WavInfo> DecodeWav(std::span<const uint8_t> bytes);

} // namespace pawvane::synth
