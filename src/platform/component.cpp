/*
 * Forwards a component's requests to the engine that owns its game object. Timed calls and
 * routines live in engine-wide lists and are passed this component as their owner, which is how
 * they can be cancelled together. Since the engine is reached through the game object, these
 * methods need a component that is already attached.
 */
#include "component.h"

#include "engine.h"
#include "game_object.h"
#include "log.h"

namespace pawvane {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Engine& Component::engine() const {
    return gameObject_->engine();
}

void Component::SetEnabled(bool value) {
    // Setting the same value again must not notify the engine a second time.
    if (enabled_ == value) return;
    enabled_ = value;
    engine().OnActiveChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !tornDown_ && gameObject_->activeInHierarchy();
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
    if (tornDown_) return;
    Engine& e = engine();
    // Stores an absolute due time on the game clock: a delay of 2 asked for at time 10 falls due
    // at 12.
    e.timedCalls_.Add(*this, name, e.time.time + static_cast<double>(delay), std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    engine().timedCalls_.Cancel(*this, name);
}
void Component::CancelInvoke() {
    engine().timedCalls_.CancelAll(*this);
}
bool Component::IsInvoking(std::string_view name) const {
    return engine().timedCalls_.IsPending(*this, name);
}

// Only the object's active state and teardown matter here; a disabled component on an active
// object can still start a routine. A refused start returns 0.
RoutineId Component::StartCoroutine(Routine routine) {
    // A routine on an inactive object would be stopped before its first wait ends.
    if (tornDown_ || !gameObject_->activeInHierarchy()) {
        PV_LOG_WARN("routine not started: '%s' is inactive", gameObject_->name.c_str());
        return 0;
    }
    Engine& e = engine();
    return e.routines_.Start(*this, std::move(routine), e.time);
}

void Component::StopCoroutine(RoutineId id) {
    engine().routines_.Stop(id);
}
void Component::StopAllCoroutines() {
    engine().routines_.StopAll(*this);
}

} // namespace pawvane
