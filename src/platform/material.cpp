/*
 * Stores float properties in a list searched from the front; SetFloat overwrites an existing
 * entry, so each name occurs once.
 */
#include "material.h"

namespace pawvane {

void Material::SetFloat(std::string_view property, float value) {
    for (auto& [key, v] : floats_)
        if (key == property) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    for (const auto& [key, v] : floats_)
        if (key == property) return v;
    return 0;
}

// Tells a property set to 0 from one never set, which GetFloat cannot.
bool Material::HasProperty(std::string_view property) const {
    for (const auto& p : floats_)
        if (p.first == property) return true;
    return false;
}

} // namespace pawvane
