// A hash map from 64-bit keys to small values with its slots allocated once, up front: finding
// and adding never allocate, so a cache filled during a steady frame (a glyph seen for the first
// time) costs no heap allocation. Open addressing with linear probing; no single erase (the
// caches that use it start over whole). Add refuses a key once three quarters of the slots are
// taken, which keeps probes short; the caller then clears and starts over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pawvane::render {

template <class Value> class FixedHashMap {
public:
    // `capacity` is rounded up to a power of two.
    explicit FixedHashMap(size_t capacity) {
        size_t n = 16;
        while (n < capacity)
            n *= 2;
        slots_.resize(n);
    }

    Value* Find(uint64_t key) {
        for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.value;
        }
    }
    // The value added, or null when the map is full (or already holds the key).
    Value* Add(uint64_t key, const Value& value) {
        if (4 * (size_ + 1) > 3 * slots_.size()) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& s = slots_[i];
            if (s.used && s.key == key) return nullptr;
            if (s.used) continue;
            s = {key, value, true};
            ++size_;
            return &s.value;
        }
    }
    void Clear() {
        for (Slot& s : slots_)
            s.used = false;
        size_ = 0;
    }
    size_t size() const { return size_; }

private:
    struct Slot {
        uint64_t key = 0;
        Value value{};
        bool used = false;
    };
    size_t Home(uint64_t key) const {
        // Fibonacci hashing spreads keys that differ only in their high fields (size, face).
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & (slots_.size() - 1);
    }

    std::vector<Slot> slots_;
    size_t size_ = 0;
};

} // namespace pawvane::render
