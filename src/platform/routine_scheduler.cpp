/*
 * Runs coroutines in steps. Start takes over the handle and runs the first step at once, and
 * ResumeDue later steps the entries that IsDue accepts. Step resumes the coroutine, then either
 * finishes the entry or records what it waits for next. Finished entries keep their slot with an
 * empty handle until Compact erases them, which happens only when no step is on the stack, so
 * indexes held by a running Step or ResumeDue stay valid.
 */
#include "routine_scheduler.h"

#include "game_object.h"
#include "log.h"

#include <algorithm>

namespace pawvane {
namespace {

void LogFailure(const Component& owner, const std::exception_ptr& error) {
    const char* object = owner.gameObject().name.c_str();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        PV_LOG_ERROR("routine of '%s' threw: %s", object, e.what());
    } catch (...) {
        PV_LOG_ERROR("routine of '%s' threw a non-standard exception", object);
    }
}

} // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

bool RoutineScheduler::IsDue(const Entry& e, const Time& now) {
    // A routine suspended in frame 7 is resumed in frame 8 at the earliest, even if it asked for a
    // wait of 0 seconds.
    if (!e.handle || e.stopped || now.frameCount <= e.suspendedFrame) return false;
    switch (e.kind) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::GameSeconds:
        return now.time + kDueTolerance >= e.wakeAt;
    case WaitKind::RealSeconds:
        return now.unscaledTime + kDueTolerance >= e.wakeAt;
    }
    return true;
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, const Time& now) {
    Routine::Handle h = routine.Release();
    // Ids start at 1, so 0 can stand for "nothing was started".
    if (!h) return 0;
    const RoutineId id = nextId_++;
    entries_.push_back({h, &owner, id, now.frameCount, 0, WaitKind::NextFrame, false, false});
    Step(entries_.size() - 1, now);
    Compact();
    return id;
}

void RoutineScheduler::Step(size_t index, const Time& now) {
    Routine::Handle h = entries_[index].handle;
    entries_[index].running = true;
    ++depth_;
    h.resume();
    --depth_;
    // The step may have started routines and grown the vector: look the entry up again.
    Entry& e = entries_[index];
    // Cleared before Finish, which would otherwise only mark the entry as stopped and leave the
    // frame undestroyed.
    e.running = false;
    if (e.stopped) {
        Finish(e);
        return;
    }
    if (h.done()) {
        if (h.promise().error) LogFailure(*e.owner, h.promise().error);
        Finish(e);
        return;
    }
    const WaitRequest wait = h.promise().wait;
    e.suspendedFrame = now.frameCount;
    e.kind = wait.kind;
    // The deadline is on the same clock that IsDue compares: a game wait of 0.5 s begun at time 10
    // gives 10.5. NextFrame ignores it.
    e.wakeAt = (wait.kind == WaitKind::RealSeconds ? now.unscaledTime : now.time) + wait.seconds;
}

void RoutineScheduler::ResumeDue(const Time& now) {
    // The count is taken before the pass, so entries appended by routines started during it are
    // not visited.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i)
        if (IsDue(entries_[i], now)) Step(i, now);
    Compact();
}

void RoutineScheduler::Finish(Entry& e) {
    if (!e.handle) return;
    if (e.running) {
        e.stopped = true; // destroying a coroutine frame that is executing is undefined
        return;
    }
    e.handle.destroy();
    e.handle = {};
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) Finish(e);
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner) Finish(e);
    Compact();
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

void RoutineScheduler::Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

} // namespace pawvane
