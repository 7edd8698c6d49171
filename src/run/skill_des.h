// SkillDes: the localization keys of every skill name, for the run's skill banner and the lobby's
// cat screens. Index = the skill's value; index 0 is the heading (or "no skill") key.
#pragma once

#include <array>
#include <string_view>

namespace pawvane {

struct SkillDes {
    static constexpr std::array<std::string_view, 8> ActiveSkillNameKeys = {
        "ASkillTxt",
        "ActiveSkill_Dash_Key",
        "ActiveSkill_SuperDash_Key",
        "ActiveSkill_ObslacleDestroy_Key",
        "ActiveSkill_Ghost_Key",
        "ActiveSkill_HealthUp_Key",
        "ActiveSkill_Shield_Key",
        "ActiveSkill_Jump_Key",
    };
    static constexpr std::array<std::string_view, 6> PassiveSkillNameKeys = {
        "PSkillTxt",
        "PassiveSkill_CoinPer_Key",
        "PassiveSkill_Revive_Key",
        "PassiveSkill_Magnetic_Key",
        "PassiveSkill_PlusScore_Key",
        "PassiveSkill_Invincibility_Key",
    };
    // Entry 8 is shown instead of the cat's own for cat 12.
    static constexpr std::array<std::string_view, 9> IngameActiveSkillNameKeys = {
        "NoneSkillKey",
        "ActiveSkill_Dash_Ingame",
        "ActiveSkill_SuperDash_Ingame",
        "ActiveSkill_ObslacleDestroy_Ingame",
        "ActiveSkill_Ghost_Ingame",
        "ActiveSkill_HealthUp_Ingame",
        "ActiveSkill_Shield_Ingame",
        "ActiveSkill_Jump_Ingame",
        "ActiveSkill_Yoga_Ingame",
    };
};

} // namespace pawvane
