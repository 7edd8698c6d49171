// The object at a path of child names under another ("SkillArea/SkillButton/Hint"), for tests
// that look into a screen's tree; throws when a name along the path is missing.
#pragma once

#include "platform/game_object.h"
#include "platform/transform.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace pawvane::testing {

inline GameObject& ObjectAt(const GameObject& from, std::string_view path) {
    const std::string whole(path);
    const Transform* t = &from.transform();
    while (!path.empty() && t) {
        const size_t slash = path.find('/');
        t = t->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    if (!t) throw std::logic_error("no object at " + from.name + "/" + whole);
    return t->gameObject();
}

} // namespace pawvane::testing
