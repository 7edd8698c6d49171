#include "physics_world.h"

#include "engine.h"

#include <algorithm>

namespace pawvane {

void PhysicsWorld::Add(Collider& c) {
    if (c.id_ != 0) return;
    c.id_ = nextId_++;
    colliders_.push_back(&c);
}

void PhysicsWorld::Remove(Collider& c) {
    std::erase(colliders_, &c);
    std::erase_if(contacts_, [&](const Contact& k) { return k.a == &c || k.b == &c; });
}

void PhysicsWorld::Step(Engine& engine) {
    sweep_.clear();
    {
        // Volumes of one chunk share its ancestors: each world matrix is checked once a step.
        Transform::FrozenPass frozen;
        for (Collider* c : colliders_)
            if (c->isActiveAndEnabled()) sweep_.push_back({c, c->bounds()});
    }
    // Insertion sort by the near z: nearly sorted from the last step.
    for (size_t i = 1; i < sweep_.size(); ++i) {
        Item item = sweep_[i];
        size_t j = i;
        for (; j > 0 && sweep_[j - 1].box.min.z > item.box.min.z; --j)
            sweep_[j] = sweep_[j - 1];
        sweep_[j] = item;
    }
    current_.clear();
    for (size_t i = 0; i < sweep_.size(); ++i) {
        for (size_t j = i + 1; j < sweep_.size() && sweep_[j].box.min.z <= sweep_[i].box.max.z;
             ++j) {
            if (!sweep_[i].box.Overlaps(sweep_[j].box)) continue;
            Collider* a = sweep_[i].collider;
            Collider* b = sweep_[j].collider;
            if (&a->gameObject() == &b->gameObject()) continue;
            if (a->id() > b->id()) std::swap(a, b);
            current_.push_back({a, b});
        }
    }
    std::sort(current_.begin(), current_.end());

    entered_.clear();
    exited_.clear();
    std::set_difference(current_.begin(), current_.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(entered_));
    std::set_difference(contacts_.begin(), contacts_.end(), current_.begin(), current_.end(),
                        std::back_inserter(exited_));
    contacts_.swap(current_);

    for (const Contact& k : exited_) {
        // A contact lost because a volume was switched off ends without an exit.
        if (!k.a->isActiveAndEnabled() || !k.b->isActiveAndEnabled()) continue;
        engine.SendTrigger(k.a->gameObject(), *k.b, false);
        engine.SendTrigger(k.b->gameObject(), *k.a, false);
    }
    for (const Contact& k : entered_) {
        engine.SendTrigger(k.a->gameObject(), *k.b, true);
        engine.SendTrigger(k.b->gameObject(), *k.a, true);
    }
}

} // namespace pawvane
