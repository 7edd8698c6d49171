#include "tween_system.h"

#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "tweener.h"

namespace pawvane {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
}

TweenSystem::~TweenSystem() {
    engine_.RemoveSystem(*this);
}

void TweenSystem::AfterLateUpdate() {
    Step(engine_.time.deltaTime, engine_.time.unscaledDeltaTime);
}

void TweenSystem::Step(float gameSeconds, float realSeconds) {
    const auto& items = LiveRegistry<Tweener>::Items();
    // Tweens that start playing during this pass (from a finish callback) wait for the next
    // frame; ones that stop read as null.
    const size_t count = items.size();
    for (size_t i = 0; i < count; ++i) {
        Tweener* t = items[i];
        if (!t || &t->engine() != &engine_) continue;
        RunGuarded(t->gameObject(), "tween", [&] { t->Advance(gameSeconds, realSeconds); });
    }
    LiveRegistry<Tweener>::Compact();
}

size_t TweenSystem::playingCount() const {
    size_t n = 0;
    for (const Tweener* t : LiveRegistry<Tweener>::Items())
        if (t && &t->engine() == &engine_) ++n;
    return n;
}

} // namespace pawvane
