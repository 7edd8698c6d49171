// The game's sound clips by number: which clip stands behind each music, effect and tap number
// that SoundManager plays, and the name it is made under.
//
// The clips are synthesized by tools/synth, which writes <assets>/sounds/<name>.wav at build
// time (into the build tree's assets folder); the resource name of a clip is "sounds/<name>".
// Scenes fill SoundManager's clip lists from these tables, so a number always means the same
// sound everywhere.
#pragma once

#include "platform/audio_clip.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace pawvane {

struct SoundClipInfo {
    int number;            // index in its list (SoundManager::bgm, effect or tapSound)
    std::string_view name; // file and clip name, without folder and extension
    float length;          // seconds, as the synthesizer makes it (its tests hold it to this)
    std::string_view use;  // what plays it
};

// A music loop is sixteen bars of four beats.
constexpr float MusicLength(float bpm) {
    return 16 * 4 * 60 / bpm;
}

inline constexpr std::string_view kSoundFolder = "sounds";

inline constexpr std::array<SoundClipInfo, 7> kMusicClips = {{
    {0, "bgm_lobby", MusicLength(92), "the lobby"},
    {1, "bgm_forest", MusicLength(126), "the Forest map and the tutorial"},
    {2, "bgm_forest_night", MusicLength(100), "Forest at night"},
    {3, "bgm_block", MusicLength(132), "the Block map"},
    {4, "bgm_block_night", MusicLength(116), "Block at night"},
    {5, "bgm_cloud", MusicLength(108), "the Cloud map"},
    {6, "bgm_spring", MusicLength(140), "the Spring map (the track picks no music for it yet)"},
}};

inline constexpr std::array<SoundClipInfo, 22> kEffectClips = {{
    {0, "fx_hit", 0.4f, "the runner takes a blow"},
    {1, "fx_coin", 0.4f, "a coin is taken"},
    {2, "fx_lane_jump", 0.22f, "lane jump"},
    {3, "fx_dodge", 0.18f, "an obstacle is dodged"},
    {4, "fx_night_fall", 2.2f, "night falls"},
    {5, "fx_shield_block", 0.75f, "the shield blocks a blow"},
    {6, "fx_cookie", 0.28f, "a cookie is taken"},
    {7, "fx_health", 0.7f, "a health pickup is taken"},
    {8, "fx_skill_start", 0.55f, "spare: a skill fires"},
    {9, "fx_purchase", 0.8f, "the package of the day is granted"},
    {10, "fx_portal", 1.1f, "spare: a portal is passed"},
    {11, "fx_skill_end", 0.45f, "spare: a skill ends"},
    {12, "fx_box_normal", 0.8f, "a Normal cat comes out of a box"},
    {13, "fx_box_rare", 1.1f, "a Rare cat comes out of a box"},
    {14, "fx_box_epic", 1.6f, "an Epic cat comes out of a box"},
    {15, "fx_level_up", 1.2f, "a cat is upgraded; the user level rises"},
    {16, "fx_trap", 1.6f, "the runner is caught in a trap"},
    {17, "fx_death", 1.3f, "a cat's health is spent"},
    {18, "fx_key_1", 0.7f, "the first key of a run; the result screen opens"},
    {19, "fx_key_2", 0.85f, "the second key"},
    {20, "fx_key_3", 1.0f, "the third key"},
    {21, "fx_speed_lines", 2.0f, "the wind of the combo's speed lines (a loop, SpeedLinesSound)"},
}};
// The one effect that loops (the others are one-shots that end in silence): the speed lines'
// wind, played for as long as the lines stream.
inline constexpr int kSpeedLinesEffect = 21;

inline constexpr std::array<SoundClipInfo, 2> kTapClips = {{
    {0, "tap_button", 0.06f, "a button is pressed"},
    {1, "tap_popup", 0.16f, "a popup opens or closes"},
}};
// The tap numbers by name.
inline constexpr int kButtonTap = 0;
inline constexpr int kPopupTap = 1;

// The names of every clip of the three lists: what a build that plays must have made.
inline std::vector<std::string_view> AllClipNames() {
    std::vector<std::string_view> names;
    for (const auto list :
         {std::span<const SoundClipInfo>(kMusicClips), std::span<const SoundClipInfo>(kEffectClips),
          std::span<const SoundClipInfo>(kTapClips)})
        for (const SoundClipInfo& c : list)
            names.push_back(c.name);
    return names;
}

// The clips of one list, in number order, as SoundManager's clip lists hold them.
inline std::vector<AudioClip> MakeClips(std::span<const SoundClipInfo> list) {
    std::vector<AudioClip> clips;
    clips.reserve(list.size());
    for (const SoundClipInfo& c : list)
        clips.push_back({std::string(c.name), c.length});
    return clips;
}

} // namespace pawvane
