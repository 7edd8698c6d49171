// The live instances of one engine-side component kind (tweens, audio sources, toggles, UI
// roots), so that a system can reach them without the engine knowing the kind.
//
// One list per kind for the whole process, filtered by engine where that matters; everything runs
// on the engine's thread. Order is registration order and stays stable: removing leaves a hole
// that Compact closes, so a system can iterate by index while callbacks add and remove entries
// (new entries go to the end, removed ones read as null). Adding reuses capacity, so a steady
// frame does not allocate.
//
// T keeps its slot in a `size_t registryIndex_` member and befriends LiveRegistry<T>.
#pragma once

#include <cstddef>
#include <vector>

namespace pawvane {

class Engine;

template <class T> class LiveRegistry {
public:
    static constexpr size_t kNotListed = static_cast<size_t>(-1);

    static void Add(T& item) {
        auto& r = Instance();
        if (item.registryIndex_ != kNotListed) return;
        item.registryIndex_ = r.items_.size();
        r.items_.push_back(&item);
    }
    static void Remove(T& item) {
        auto& r = Instance();
        const size_t i = item.registryIndex_;
        if (i == kNotListed || i >= r.items_.size() || r.items_[i] != &item) return;
        r.items_[i] = nullptr;
        item.registryIndex_ = kNotListed;
        ++r.holes_;
    }
    // Entries may be null (removed since the last Compact).
    static const std::vector<T*>& Items() { return Instance().items_; }
    // The entries of one engine, in order, none null. Compacts first, so the same rule holds.
    static void ItemsOf(const Engine& engine, std::vector<T*>& out) {
        out.clear();
        Compact();
        for (T* item : Items())
            if (&item->engine() == &engine) out.push_back(item);
    }
    // Closes the holes; call it outside any iteration of Items().
    static void Compact() {
        auto& r = Instance();
        if (r.holes_ == 0) return;
        size_t out = 0;
        for (T* item : r.items_) {
            if (!item) continue;
            item->registryIndex_ = out;
            r.items_[out++] = item;
        }
        r.items_.resize(out);
        r.holes_ = 0;
    }

private:
    static LiveRegistry& Instance() {
        static LiveRegistry registry;
        return registry;
    }
    std::vector<T*> items_;
    size_t holes_ = 0;
};

} // namespace pawvane
