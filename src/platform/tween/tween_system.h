// Advances every playing tween of one engine after LateUpdate, in the order the tweens started
// playing. The engine's owner (the app, a test fixture) makes one per engine; it adds itself to
// the engine and removes itself when destroyed, so it must not outlive the engine.
//
// A steady frame of running tweens allocates nothing. A tween whose step throws is logged and
// the others go on.
#pragma once

#include "platform/engine_system.h"

#include <cstddef>

namespace pawvane {

class Engine;

class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void AfterLateUpdate() override;
    // Advances by explicit times (benchmarks, tools); AfterLateUpdate passes the frame's.
    void Step(float gameSeconds, float realSeconds);
    // Tweens of this engine playing now.
    size_t playingCount() const;

private:
    Engine& engine_;
};

} // namespace pawvane
