/*
 * Converts between sample buffers and WAV bytes. Encoding sizes the output once, then fills it
 * front to back; decoding walks the chunks, passing over unknown ones, until 16-bit data turns up
 * after a format. Both handle integers byte by byte, so the host's byte order does not matter.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pawvane::synth {

namespace {

// Writes little-endian fields into a buffer sized in advance (growing a byte vector one
// push at a time trips GCC 12's overflow warning at -O3).
class Writer {
public:
    // The vector must outlive the writer and already have room for every field, since the cursor
    // never grows it.
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_[at_++] = static_cast<uint8_t>(v >> (8 * i));
    }
    void U16(uint16_t v) {
        out_[at_++] = static_cast<uint8_t>(v);
        out_[at_++] = static_cast<uint8_t>(v >> 8);
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i)
            out_[at_++] = static_cast<uint8_t>(tag[i]);
    }

private:
    std::vector<uint8_t>& out_;
    size_t at_ = 0;
};

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Get16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
bool TagAt(std::span<const uint8_t> b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

} // namespace

std::vector<uint8_t> EncodeWav(const AudioBuffer& buffer) {
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.size() * 2);
    // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk, 8 to open the
    // data. The RIFF size leaves out its own first 8, hence 36.
    std::vector<uint8_t> out(44 + dataBytes);
    Writer w(out);
    w.Tag("RIFF");
    w.U32(36 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1); // PCM
    w.U16(1); // mono
    w.U32(kSampleRate);
    w.U32(kSampleRate * 2); // bytes per second
    w.U16(2);               // bytes per frame
    w.U16(16);
    w.Tag("data");
    w.U32(dataBytes);
    for (float s : buffer.samples()) {
        // Scaling by 32767 keeps both signs symmetric: -1 becomes -32767, and 0.5 gives 16383.5,
        // rounded to 16384.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        w.U16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out;
}

std::optional<WavInfo> DecodeWav(std::span<const uint8_t> b) {
    if (!TagAt(b, 0, "RIFF") || !TagAt(b, 8, "WAVE")) return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = Get32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) return std::nullopt;
        // The last field read ends 16 bytes into the body, hence the minimum size.
        if (TagAt(b, at, "fmt ") && size >= 16) {
            if (Get16(b, body) != 1) return std::nullopt;
            info.channels = Get16(b, body + 2);
            info.sampleRate = static_cast<int>(Get32(b, body + 4));
            info.bitsPerSample = Get16(b, body + 14);
            haveFormat = true;
        } else if (TagAt(b, at, "data") && haveFormat && info.bitsPerSample == 16) {
            info.samples.resize(size / 2);
            for (size_t i = 0; i < info.samples.size(); ++i)
                info.samples[i] = static_cast<int16_t>(Get16(b, body + 2 * i));
            return info;
        }
        // Chunks start on even offsets: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace pawvane::synth
