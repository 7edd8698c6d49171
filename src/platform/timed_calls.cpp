/*
 * Keeps pending calls in a heap whose front is the earliest one. Cancelled entries stay in place
 * with an empty call, so live_ counts the pending calls, not the heap's size.
 */
#include "timed_calls.h"

#include <algorithm>

namespace pawvane {

void TimedCalls::Add(Component& owner, std::string_view name, double due,
                     std::function<void()> call) {
    if (!call) return;
    heap_.push_back({due, nextOrder_++, &owner, std::string(name), std::move(call)});
    // The standard heap puts the greatest element in front; comparing with Later makes that the
    // earliest due, and the first added among equals.
    std::push_heap(heap_.begin(), heap_.end(), Later);
    ++live_;
}

// The heap must not be empty.
TimedCalls::Entry TimedCalls::PopFront() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    Entry e = std::move(heap_.back());
    heap_.pop_back();
    return e;
}

void TimedCalls::Cancel(const Component& owner, std::string_view name) {
    for (Entry& e : heap_) {
        if (e.call && e.owner == &owner && e.name == name) {
            e.call = nullptr;
            --live_;
        }
    }
}

void TimedCalls::CancelAll(const Component& owner) {
    for (Entry& e : heap_) {
        if (e.call && e.owner == &owner) {
            e.call = nullptr;
            --live_;
        }
    }
}

bool TimedCalls::IsPending(const Component& owner, std::string_view name) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Entry& e) {
        return e.call && e.owner == &owner && e.name == name;
    });
}

} // namespace pawvane
