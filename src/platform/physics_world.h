// Trigger contacts between box volumes, found after every fixed step.
//
// The broadphase is a sweep along z (the track's axis, along which the volumes are spread): the
// enabled volumes are kept sorted by the near end of their box and a pair is tested only when
// their z ranges meet. The list lives from step to step in the last step's order, so that the
// insertion sort that restores it costs about one comparison per volume when, as on the track,
// everything moves together; a volume joins the list when it is enabled and leaves it at the
// next step after it is disabled, so disabled volumes cost nothing. A step thus grows with the
// number of enabled volumes and their overlaps in z.
//
// What a step reads is laid out for it: the sweep is one dense array of boxes with their ids, and
// whether a volume is still enabled is a byte in a dense array of the world's own (set by the
// volume's OnEnable and OnDisable), so a step never asks the volumes or their objects. A step
// goes to a volume's object only for its transform, to remake the box: the transforms' local
// values are plain fields that game code writes, so only reading them tells what moved. (A uniform
// grid was the other candidate: it needs a cell size that suits both the long thin volumes and the
// ring's length, and gains nothing over a list that is already sorted.)
//
// Contacts are compared with the last step's; the differences are raised after the whole step is
// known, ordered by the volumes' creation (lower id first, then the other's), never while the
// world is being walked — whatever order the sweep visited them in.
//
// Storage: a removed volume's slot is handed to the next one added, and each list has room for
// every volume the world has held at once, so a step, a removal and a volume added in place of
// one removed (the next map's chunks, a relay cat's model) allocate nothing.
#pragma once

#include "box_collider.h"

#include <vector>

namespace pawvane {

class Engine;

class PhysicsWorld {
public:
    void Add(Collider& c);
    void Remove(Collider& c);
    // The collider became enabled and active (its OnEnable): it joins the sweep at the next
    // step. Leave (its OnDisable): the next step drops it, raising no exit.
    void Join(Collider& c);
    void Leave(Collider& c);
    // Finds this step's contacts and raises enter / exit through the engine.
    void Step(Engine& engine);
    size_t contactCount() const { return contacts_.size(); }
    size_t colliderCount() const { return colliderCount_; }

private:
    // One enabled volume in the sweep, what the sweep compares first.
    struct Item {
        Bounds box;
        uint32_t slot; // index into enabled_
        Collider* collider;
        const Transform* transform; // the collider's, read without going through it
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

    // Gives every list that a step or a removal fills room for `volumes` volumes (and as many
    // contacts), so that neither allocates: only a volume beyond the most the world has held
    // does, when it is added.
    void MakeRoom(size_t volumes);
    // Room taken at the first volume, well above a run's few hundred at once: a run's chunks
    // coming and going then never grow a list (a scene beyond it grows them once, by doubling).
    static constexpr size_t kFirstRoom = 4096;
    // Drops the volumes no longer enabled, takes in the new ones, reads every box and sorts.
    void UpdateSweep();
    void FindContacts();

    size_t colliderCount_ = 0;
    // By each volume's slot_ (reused once its volume is gone): 1 while it is enabled and active.
    std::vector<uint8_t> enabled_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Item> sweep_;        // the enabled volumes, by the near z of their box
    std::vector<Collider*> joining_; // enabled since the last step, not yet in sweep_
    std::vector<Contact> contacts_;  // last step's, sorted
    std::vector<Contact> current_;   // this step's, sorted
    std::vector<Contact> entered_;
    std::vector<Contact> exited_;
    uint32_t nextId_ = 1;
};

} // namespace pawvane
