#include "physics_world.h"

#include "engine.h"
#include "prefetch.h"

#include <algorithm>

namespace pawvane {

void PhysicsWorld::Add(Collider& c) {
    if (c.id_ != 0) return;
    if (enabled_.capacity() < kFirstRoom) {
        enabled_.reserve(kFirstRoom);
        MakeRoom(kFirstRoom);
    }
    c.id_ = nextId_++;
    ++colliderCount_;
    if (freeSlots_.empty()) {
        c.slot_ = static_cast<uint32_t>(enabled_.size());
        enabled_.push_back(0); // doubles by itself past its room
        MakeRoom(enabled_.size());
    } else {
        c.slot_ = freeSlots_.back();
        freeSlots_.pop_back();
    }
}

void PhysicsWorld::MakeRoom(size_t volumes) {
    // Doubling, so that a scene of n volumes moves each list about twice, not n times.
    auto room = [volumes](auto& list) {
        if (list.capacity() < volumes) list.reserve(std::max(volumes, 2 * list.capacity()));
    };
    room(freeSlots_);
    room(sweep_);
    room(joining_);
    room(contacts_);
    room(current_);
    room(entered_);
    room(exited_);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.id_ == 0) return;
    --colliderCount_;
    std::erase_if(sweep_, [&](const Item& item) { return item.collider == &c; });
    std::erase(joining_, &c);
    c.inSweep_ = false;
    std::erase_if(contacts_, [&](const Contact& k) { return k.a == &c || k.b == &c; });
    enabled_.at(c.slot_) = 0;
    freeSlots_.push_back(c.slot_);
    c.id_ = 0;
}

void PhysicsWorld::Join(Collider& c) {
    if (c.id_ == 0) return;
    enabled_.at(c.slot_) = 1;
    if (c.inSweep_) return; // re-enabled before the step that would drop it
    c.inSweep_ = true;
    joining_.push_back(&c);
}

void PhysicsWorld::Leave(Collider& c) {
    if (c.id_ != 0) enabled_.at(c.slot_) = 0;
}

void PhysicsWorld::UpdateSweep() {
    // Volumes of one chunk share its ancestors: each world matrix is checked once a step.
    Transform::FrozenPass frozen;
    size_t kept = 0;
    for (size_t i = 0; i < sweep_.size(); ++i) {
        if (i + kPrefetchAhead < sweep_.size()) {
            const Item& ahead = sweep_[i + kPrefetchAhead];
            ahead.transform->PrefetchCache();
            ahead.collider->PrefetchShape();
        }
        Item item = sweep_[i];
        if (enabled_[item.slot]) {
            item.box = item.collider->BoundsAt(*item.transform);
            sweep_[kept++] = item;
        } else {
            item.collider->inSweep_ = false;
        }
    }
    sweep_.erase(sweep_.begin() + static_cast<std::ptrdiff_t>(kept), sweep_.end());
    for (Collider* c : joining_) {
        if (enabled_[c->slot_])
            sweep_.push_back({c->bounds(), c->slot_, c, &c->transform()});
        else
            c->inSweep_ = false;
    }
    joining_.clear();
    // Insertion sort by the near z: in order from the last step but for what moved past others
    // and what joined (recycled chunks join at the far end, near their place).
    for (size_t i = 1; i < sweep_.size(); ++i) {
        if (!(sweep_[i - 1].box.min.z > sweep_[i].box.min.z)) continue;
        const Item item = sweep_[i];
        size_t j = i;
        for (; j > 0 && sweep_[j - 1].box.min.z > item.box.min.z; --j)
            sweep_[j] = sweep_[j - 1];
        sweep_[j] = item;
    }
}

void PhysicsWorld::FindContacts() {
    current_.clear();
    for (size_t i = 0; i < sweep_.size(); ++i) {
        for (size_t j = i + 1; j < sweep_.size() && sweep_[j].box.min.z <= sweep_[i].box.max.z;
             ++j) {
            if (!sweep_[i].box.Overlaps(sweep_[j].box)) continue;
            if (sweep_[i].transform == sweep_[j].transform) continue; // one object's volumes
            Collider* a = sweep_[i].collider;
            Collider* b = sweep_[j].collider;
            if (a->id() > b->id()) std::swap(a, b);
            current_.push_back({a, b});
        }
    }
    // The order of the sweep changes with the motion; the order of the contacts must not.
    std::sort(current_.begin(), current_.end());
}

void PhysicsWorld::Step(Engine& engine) {
    UpdateSweep();
    FindContacts();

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
