// A sound by name, with its length so that playback knows when a clip ends. The sound tool
// generates the clips; the audio output finds the samples by name.
#pragma once

#include <string>

namespace pawvane {

struct AudioClip {
    std::string name;
    float length = 0; // seconds; 0 means unknown, and such a clip plays until it is stopped

    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

} // namespace pawvane
