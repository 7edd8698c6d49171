// An animator's parameters: named bools, floats and triggers that game logic sets and the
// renderer turns into procedural motion (a jump for "LJ", a loop for "Loop" ...).
//
// A trigger stays set until something consumes it (the renderer starting the motion, via
// ConsumeTrigger) or game logic resets it; setting it twice before that is one trigger. Setting
// an unknown name creates the parameter; reading one gives false / 0. Names are compared exactly.
#pragma once

#include "component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool boolValue = false; // Bool and Trigger
    float floatValue = 0;
};

class Animator : public Component {
public:
    // Playback speed the renderer applies to the motions.
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether the trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const;
    // Clears the trigger and tells whether it was set.
    bool ConsumeTrigger(std::string_view name);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // Every SetTrigger call so far, oldest first (a trace for tests and the renderer's debug
    // view; a trigger set again while pending is listed again).
    const std::vector<std::string>& triggerHistory() const { return triggerHistory_; }

private:
    AnimatorParameter& Get(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter* Find(std::string_view name) const;

    std::vector<AnimatorParameter> parameters_;
    std::vector<std::string> triggerHistory_;
};

} // namespace pawvane
