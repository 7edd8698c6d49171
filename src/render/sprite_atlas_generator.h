// Our own sprite atlas, drawn at start: every picture the UI names, as clean vector-like icons
// in one consistent look (soft top-to-bottom gradients, a darker rim, a white highlight).
//
// Names: "Icon_Gold", "Icon_Jewel", "Icon_NormalKey", "Icon_BronzeKey", "Icon_SilverKey",
// "Icon_GoldKey", the shop's graded heaps "Goods_Gold0" ... "Goods_Gold5" and "Goods_Jewel0" ...
// "Goods_Jewel5" (grade + 1 coins or jewels), "Icon_HpH" (health), "Sprite_Score" (score star),
// "Icon_Cookie",
// "Cookie_01" ... "Cookie_05" (the cookie of each band of user levels, as the level table names
// them; the run's cookies are drawn as these too),
// "Sprite_Cat00" ... "Sprite_Cat15" (portraits in each cat's colours, see cat_palette.h),
// "Sprite_Rarity00" ... "Sprite_Rarity02" (grade 1..3 marks), "Sprite_Medal1" ... "Sprite_Medal3"
// (rank 1..3), "Sprite_Lock", the run's "Btn_Pause", "Btn_Skill", "Btn_Struggle", "Icon_Skill",
// "Icon_SkillMax" and "Icon_Key" (the key bar), the lobby's "Btn_ArrowLeft" and "Btn_ArrowRight",
// its mission entries "Btn_Mission" and "Btn_DailyMission", the games service's entries
// "Btn_Achievements" and "Btn_Leaderboard", the mission rows' "Sprite_MissionRow"
// and "Btn_Claim" (both sliced), the claimed mark "Sprite_Check" and the badge "Sprite_Badge",
// the boot's "Logo_Global" and "Logo_Korean",
// the particles' soft puff "Sprite_Soft" and the run's flourishes "Sprite_Streak" (speed lines),
// "Sprite_Sparkle" (a coin taken) and "Sprite_Whoosh" (a dodge),
// and white shapes that widgets tint: "Sprite_White", "Sprite_Circle", "Sprite_Button",
// "Sprite_Frame", "Sprite_Panel", "Sprite_Bar". The last four have borders for nine-slicing
// (SpriteType::Sliced).
#pragma once

#include "image.h"

#include <map>
#include <string>
#include <string_view>

namespace pawvane {
class SpriteAtlas;
}

namespace pawvane::render {

struct AtlasEntry {
    int x = 0, y = 0, width = 0, height = 0; // pixels in the atlas, from the top-left
    int border = 0;                          // nine-slice border in pixels, 0 for none
};

struct GeneratedAtlas {
    Image image;
    std::map<std::string, AtlasEntry, std::less<>> entries;
    const AtlasEntry* Find(std::string_view name) const {
        const auto it = entries.find(name);
        return it == entries.end() ? nullptr : &it->second;
    }
};

class SpriteAtlasGenerator {
public:
    static constexpr int kAtlasSize = 1024;
    // Draws every sprite; when `sizes` is given, registers each name with its pixel size there.
    static GeneratedAtlas Generate(SpriteAtlas* sizes = nullptr);
};

} // namespace pawvane::render
