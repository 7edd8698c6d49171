// Timed calls: "call this, named so, on that component after so many game seconds".
//
// A binary heap ordered by due time, then by the order the calls were made; cancelling marks a
// call dead and the heap drops it when it reaches the top. Running the due calls of a frame does
// not allocate.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class Component;

class TimedCalls {
public:
    void Add(Component& owner, std::string_view name, double due, std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, std::string_view name) const;
    size_t pendingCount() const { return live_; }

    // Runs, in order, every call due at or before `now`, including calls that those calls add
    // with no delay. `run` receives the owner and the call so the engine can guard it.
    template <class Runner> void RunDue(double now, Runner&& run) {
        while (!heap_.empty() && heap_.front().due <= now) {
            Entry e = PopFront();
            if (!e.call) continue; // cancelled
            --live_;
            run(*e.owner, e.call);
        }
    }

private:
    struct Entry {
        double due;
        uint64_t order;
        Component* owner;
        std::string name;
        std::function<void()> call; // empty once cancelled
    };
    static bool Later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
    Entry PopFront();

    std::vector<Entry> heap_;
    uint64_t nextOrder_ = 0;
    size_t live_ = 0;
};

} // namespace pawvane
