/*
 * Sums voices into a buffer of fixed length and finishes the result in place. Add and Mix
 * accumulate rather than overwrite. Echo and SoftClip change the peak, so a level set with
 * Normalize holds only if they come before it.
 */
#include "audio_buffer.h"

#include <algorithm>
#include <cmath>

namespace pawvane::synth {

// The minimum of 0.001 s gives 22 samples, so the buffer is never empty and Add never divides by
// zero.
AudioBuffer::AudioBuffer(float seconds, bool looping)
    : samples_(static_cast<size_t>(std::lround(std::max(seconds, 0.001f) * kSampleRateF)), 0.0f),
      looping_(looping) {}

void AudioBuffer::Add(long index, float value) {
    const long n = static_cast<long>(samples_.size());
    if (looping_) {
        index %= n;
        // The remainder keeps its sign in C++: with n = 100, index -5 stays -5 and becomes 95
        // here.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<size_t>(index)] += value;
}

void AudioBuffer::Mix(const AudioBuffer& other, float gain) {
    const size_t n = std::min(samples_.size(), other.samples_.size());
    for (size_t i = 0; i < n; ++i)
        samples_[i] += gain * other.samples_[i];
}

void AudioBuffer::Echo(float delay, float feedback, float mix) {
    const size_t n = samples_.size();
    const size_t d = static_cast<size_t>(std::lround(delay * kSampleRateF));
    if (d == 0 || d >= n) return;
    std::vector<float> wet(n, 0.0f);
    // wet[i] = feedback · (dry + wet) one delay earlier. In a loop "earlier" wraps, so the
    // recurrence is walked a few times round until the wrapped tail has settled.
    const int passes = looping_ ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            if (i < d && !looping_) continue;
            // Adding n first keeps the unsigned subtraction from wrapping, as d < n. In a
            // one-shot, wet[j] is already final, so one pass is enough.
            const size_t j = (i + n - d) % n;
            wet[i] = feedback * (samples_[j] + wet[j]);
        }
    }
    for (size_t i = 0; i < n; ++i)
        samples_[i] += mix * wet[i];
}

void AudioBuffer::SoftClip(float drive) {
    // Scales the curve so that an input of 1 still gives 1.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples_)
        s = std::tanh(s * drive) * norm;
}

void AudioBuffer::Normalize(float peak) {
    const float p = Peak();
    if (p <= 0) return;
    const float k = peak / p;
    for (float& s : samples_)
        s *= k;
}

void AudioBuffer::FadeOut(float seconds) {
    const size_t n = samples_.size();
    const size_t f = std::min(n, static_cast<size_t>(std::lround(seconds * kSampleRateF)));
    // Walks back from the end: with f = 4 the factors are 0, 0.25, 0.5 and 0.75.
    for (size_t i = 0; i < f; ++i)
        samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(f);
}

float AudioBuffer::Peak() const {
    float p = 0;
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}

float AudioBuffer::Rms() const {
    double sum = 0;
    for (float s : samples_)
        sum += static_cast<double>(s) * s;
    return samples_.empty() ? 0.0f
                            : static_cast<float>(std::sqrt(sum / static_cast<double>(size())));
}

} // namespace pawvane::synth
