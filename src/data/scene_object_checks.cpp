/*
 * Climbs the parent chain to the root transform and reports whether that root's object is
 * destroyed.
 */
#include "scene_object_checks.h"

#include "platform/component.h"
#include "platform/game_object.h"

namespace pawvane {

bool IsOnDuplicateHub(const Component& component) {
    const Transform* t = &component.transform();
    while (t->parent())
        t = t->parent();
    return t->gameObject().IsDestroyed();
}

} // namespace pawvane
