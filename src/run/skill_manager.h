// SkillManager: the active and passive skill of the running cat; fires and ends the active skill.
// The effects themselves are operations of the runner (character_skills.cpp).
//
// Lasting skills (Dash, SuperDash, Ghost, Shield) run while the gauge drains, 15 points a second,
// and make the cat invincible for that time; the one-shots (ObslacleDestroy, HealthUp) and the
// leap (Jump) end at once or when the leap lands.
#pragma once

#include "data/cat_enums.h"
#include "platform/component.h"

namespace pawvane {

class SkillManager : public Component {
public:
    static constexpr float kSuperDashDelay = 0.5f;
    static constexpr float kSuperDashSpeed = 50;
    static constexpr int kHealAmount = 10;

    ActiveSkill a_Skill = ActiveSkill::None;
    PassiveSkill p_Skill = PassiveSkill::None;

    void showSkill(int idx);
    void ActiveSkillPlay();
    void ActiveSkillOff();
    void DelaySkillSpeed();
};

} // namespace pawvane
