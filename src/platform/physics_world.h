// Trigger contacts between box volumes, found after every fixed step.
//
// The volumes are kept sorted by the near end of their box along z (the track's axis, along
// which they are spread) and swept: a pair is tested only when their z ranges meet. The order
// changes little between steps, so an insertion sort keeps it nearly free. Contacts are compared
// with the last step's; the differences are raised after the whole step is known, in the order of
// the volumes' creation, never while the world is being walked. No allocation in a steady step.
#pragma once

#include "box_collider.h"

#include <vector>

namespace pawvane {

class Engine;

class PhysicsWorld {
public:
    void Add(Collider& c);
    void Remove(Collider& c);
    // Finds this step's contacts and raises enter / exit through the engine.
    void Step(Engine& engine);
    size_t contactCount() const { return contacts_.size(); }
    size_t colliderCount() const { return colliders_.size(); }

private:
    struct Item {
        Collider* collider;
        Bounds box;
    };
    struct Contact {
        Collider* a; // lower id first
        Collider* b;
        friend bool operator<(const Contact& x, const Contact& y) {
            return x.a->id() != y.a->id() ? x.a->id() < y.a->id() : x.b->id() < y.b->id();
        }
        friend bool operator==(const Contact& x, const Contact& y) {
            return x.a == y.a && x.b == y.b;
        }
    };

    std::vector<Collider*> colliders_;
    std::vector<Item> sweep_;
    std::vector<Contact> contacts_; // last step's, sorted
    std::vector<Contact> current_;  // this step's, sorted
    std::vector<Contact> entered_;
    std::vector<Contact> exited_;
    uint32_t nextId_ = 1;
};

} // namespace pawvane
