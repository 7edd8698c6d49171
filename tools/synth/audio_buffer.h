// Mono float samples at the clips' sample rate, and the finishing steps every clip goes
// through (echo, soft clipping, normalising, fades).
//
// A looping buffer wraps what is written past its end back to its start, so a note still
// ringing when a music loop ends sounds again at its beginning and the loop has no seam.
#pragma once

#include <cstddef>
#include <vector>

namespace pawvane::synth {

// 22.05 kHz mono: the bandwidth of a phone speaker, a quarter of the size of CD audio.
inline constexpr int kSampleRate = 22050;
inline constexpr float kSampleRateF = static_cast<float>(kSampleRate);

class AudioBuffer {
public:
    AudioBuffer(float seconds, bool looping);

    size_t size() const { return samples_.size(); }
    bool looping() const { return looping_; }
    float seconds() const { return static_cast<float>(samples_.size()) / kSampleRateF; }
    const std::vector<float>& samples() const { return samples_; }
    float operator[](size_t i) const { return samples_[i]; }

    // Adds a sample at `index`: wrapped in a looping buffer, dropped outside a one-shot one.
    void Add(long index, float value);
    // Adds another buffer of the same kind, times `gain`.
    void Mix(const AudioBuffer& other, float gain);

    // Feedback echo after `delay` seconds; in a loop the echoes wrap around as well.
    void Echo(float delay, float feedback, float mix);
    // Gentle saturation (tanh), which rounds peaks where voices pile up.
    void SoftClip(float drive);
    // Scales the whole buffer so that its largest sample is `peak`.
    void Normalize(float peak);
    // Linear fade to silence over the last `seconds`, so a one-shot never ends with a click.
    void FadeOut(float seconds);

    float Peak() const;
    float Rms() const;

private:
    std::vector<float> samples_;
    bool looping_;
};

} // namespace pawvane::synth
