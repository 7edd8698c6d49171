/*
 * Flattens the sound catalogue into one list and turns an entry of it into samples or WAV bytes.
 * An entry's kind picks the renderer and its number goes on unchanged, so the entry alone is
 * enough to render a clip.
 */
#include "clip_set.h"

#include "effects.h"
#include "music.h"
#include "shell/sound_catalog.h"
#include "wav.h"

namespace pawvane::synth {

const std::vector<ClipEntry>& AllClips() {
    // Built on the first call and kept, so later calls return the same vector.
    static const std::vector<ClipEntry> clips = [] {
        std::vector<ClipEntry> all;
        for (const SoundClipInfo& c : kMusicClips)
            all.push_back({ClipKind::Music, c.number, c.name});
        for (const SoundClipInfo& c : kEffectClips)
            all.push_back({ClipKind::Effect, c.number, c.name});
        for (const SoundClipInfo& c : kTapClips)
            all.push_back({ClipKind::Tap, c.number, c.name});
        return all;
    }();
    return clips;
}

AudioBuffer RenderClip(const ClipEntry& clip) {
    switch (clip.kind) {
    case ClipKind::Music:
        return RenderMusic(clip.number);
    case ClipKind::Effect:
        return RenderEffect(clip.number);
    case ClipKind::Tap:
        return RenderTap(clip.number);
    }
    return RenderTap(0);
}

std::vector<uint8_t> RenderClipWav(const ClipEntry& clip) {
    return EncodeWav(RenderClip(clip));
}

} // namespace pawvane::synth
