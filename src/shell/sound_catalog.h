// The game's sound clips by number: which clip stands behind each music, effect and tap number
// that SoundManager plays, and the name it is made under.
//
// The clips are synthesized by tools/synth, which writes <assets>/sounds/<name>.wav at build
// time (into the build tree's assets folder); the resource name of a clip is "sounds/<name>".
// Scenes fill SoundManager's clip lists from these tables, so a number always means the same
// sound everywhere.
#pragma once

#include <array>
#include <string_view>

namespace pawvane {

struct SoundClipInfo {
    int number;            // index in its list (SoundManager::bgm, effect or tapSound)
    std::string_view name; // file and resource name, without folder and extension
    std::string_view use;  // what plays it
};

inline constexpr std::string_view kSoundFolder = "sounds";

inline constexpr std::array<SoundClipInfo, 7> kMusicClips = {{
    {0, "bgm_lobby", "the lobby"},
    {1, "bgm_forest", "the Forest map and the tutorial"},
    {2, "bgm_forest_night", "Forest at night"},
    {3, "bgm_block", "the Block map"},
    {4, "bgm_block_night", "Block at night"},
    {5, "bgm_cloud", "the Cloud map"},
    {6, "bgm_spring", "the Spring map (the track picks no music for it yet)"},
}};

inline constexpr std::array<SoundClipInfo, 21> kEffectClips = {{
    {0, "fx_hit", "the runner takes a blow"},
    {1, "fx_coin", "a coin is taken"},
    {2, "fx_lane_jump", "lane jump"},
    {3, "fx_dodge", "an obstacle is dodged"},
    {4, "fx_night_fall", "night falls"},
    {5, "fx_shield_block", "the shield blocks a blow"},
    {6, "fx_cookie", "a cookie is taken"},
    {7, "fx_health", "a health pickup is taken"},
    {8, "fx_skill_start", "spare: a skill fires"},
    {9, "fx_purchase", "the package of the day is granted"},
    {10, "fx_portal", "spare: a portal is passed"},
    {11, "fx_skill_end", "spare: a skill ends"},
    {12, "fx_box_normal", "a Normal cat comes out of a box"},
    {13, "fx_box_rare", "a Rare cat comes out of a box"},
    {14, "fx_box_epic", "an Epic cat comes out of a box"},
    {15, "fx_level_up", "a cat is upgraded; the user level rises"},
    {16, "fx_trap", "the runner is caught in a trap"},
    {17, "fx_death", "a cat's health is spent"},
    {18, "fx_key_1", "the first key of a run; the result screen opens"},
    {19, "fx_key_2", "the second key"},
    {20, "fx_key_3", "the third key"},
}};

inline constexpr std::array<SoundClipInfo, 2> kTapClips = {{
    {0, "tap_button", "a button is pressed"},
    {1, "tap_popup", "a popup opens or closes"},
}};

} // namespace pawvane
