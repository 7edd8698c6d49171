// Keeps the routines that are waiting, and resumes them when their wait is over.
#pragma once

#include "routine.h"
#include "time.h"

#include <vector>

namespace pawvane {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the first step at once; keeps the routine if it did not finish.
    RoutineId Start(Component& owner, Routine routine, const Time& now);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    size_t runningCount() const;

    // Resumes, in start order, every routine whose wait is over. Routines started during this
    // pass wait for the next frame at the earliest.
    void ResumeDue(const Time& now);

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        RoutineId id;
        int64_t suspendedFrame;
        double wakeAt;
        WaitKind kind;
        bool running; // inside its own step right now
        bool stopped; // stop asked while running: the frame is destroyed once the step returns
    };
    static bool IsDue(const Entry& e, const Time& now);
    void Step(size_t index, const Time& now);
    void Finish(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0; // nesting of steps; entries are only erased at depth 0 so indexes stay valid
};

} // namespace pawvane
