/*
 * Keeps an animator's parameters in one flat list searched by name. The setters go through Get,
 * which adds or retypes a parameter as needed, while the getters go through Find and change
 * nothing. Triggers share the bool field with Bool parameters and are also logged in a bounded
 * history.
 */
#include "animator.h"

#include "game_object.h"
#include "log.h"

namespace pawvane {

namespace {
constexpr size_t kMaxHistory = 256; // the older half goes when full
} // namespace

// The returned reference points into the vector, so it holds only until the next parameter is
// added; callers write through it at once.
AnimatorParameter& Animator::Get(std::string_view name, AnimatorParameterType type) {
    for (AnimatorParameter& p : parameters_) {
        if (p.name != name) continue;
        if (p.type != type) {
            PV_LOG_WARN("animator of '%s': parameter '%.*s' changes its type",
                        gameObject().name.c_str(), static_cast<int>(name.size()), name.data());
            // The old values stay in place, but each caller of Get then writes the field that the
            // new type reads, so no stale value shows through.
            p.type = type;
        }
        return p;
    }
    parameters_.push_back({std::string(name), type, false, 0});
    return parameters_.back();
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    Get(name, AnimatorParameterType::Bool).boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    // The type must match too: a pending trigger of this name reads as false here.
    return p && p->type == AnimatorParameterType::Bool && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    Get(name, AnimatorParameterType::Float).floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    Get(name, AnimatorParameterType::Trigger).boolValue = true;
    // At 256 entries the oldest 128 are erased in one go, so the list holds 129 after this call
    // and the shifting cost is paid rarely.
    if (triggerHistory_.size() >= kMaxHistory)
        triggerHistory_.erase(triggerHistory_.begin(),
                              triggerHistory_.begin() +
                                  static_cast<std::ptrdiff_t>(kMaxHistory / 2));
    triggerHistory_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    // Going through Get means that resetting an unknown name creates it as a cleared trigger.
    Get(name, AnimatorParameterType::Trigger).boolValue = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

// Searches directly instead of calling Get, so that asking for an unknown name or one of another
// type neither creates nor retypes a parameter.
bool Animator::ConsumeTrigger(std::string_view name) {
    for (AnimatorParameter& p : parameters_)
        if (p.name == name && p.type == AnimatorParameterType::Trigger) {
            const bool was = p.boolValue;
            p.boolValue = false;
            return was;
        }
    return false;
}

} // namespace pawvane
