// What a HUD label or notice shows, and the kind of an on-screen button.
#pragma once

namespace pawvane {

enum class HUDEnum {
    None = 0,
    Score = 1,      // run score, grouped; notice icon "Sprite_Score"
    Gold = 2,       // run gold; notice icon "Icon_Gold"
    AvoidCnt = 3,   // dodge combo
    StopCount = 4,  // resume countdown "3", "2", "1", "Go!"
    SkillStart = 5, // the on-screen skill button
    MaxSpeed = 6,   // track speed, integer part
    Health = 7,     // notice icon "Icon_HpH"
};

} // namespace pawvane
