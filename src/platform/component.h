// The base of every behaviour attached to a GameObject.
//
// Lifetime, as the engine calls it:
//   Awake        once, when the object is first active after the component was added (for
//                objects built by a scene or a prefab, after the whole tree is built, so the
//                builder's field values are set)
//   OnEnable     after Awake, and whenever the component becomes enabled and active again
//   Start        once, at the start of the first frame the component is enabled, before its
//                first FixedUpdate or Update
//   FixedUpdate  every fixed step (0.02 s of game time)
//   Update, LateUpdate   every frame, while enabled and active
//   OnTriggerEnter/Exit  after a fixed step, for contacts of trigger volumes
//   OnDisable    when disabled, deactivated, or before destruction
//   OnDestroy    at the end of the frame in which Destroy was asked for
//   OnApplicationPause(bool), OnApplicationQuit
//
// The engine calls only the callbacks a component's type overrides (found once per type, when
// the component is added), so a component that only holds state costs nothing per frame.
//
// A callback that throws is caught by the engine, logged, and the frame goes on.
#pragma once

#include "object_pool.h"
#include "routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pawvane {

class Collider;
class Engine;
class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Components live in the object pool (object_pool.h), among the components of their size
    // on objects of their object's depth, where GameObject::AddComponent places them.
    static void* operator new(size_t bytes) {
        return object_pool::Allocate(bytes, object_pool::kLanes - 1);
    }
    static void operator delete(void* p, size_t bytes) noexcept { object_pool::Free(p, bytes); }

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed calls, named per component, due after `delay` seconds of game time. A call keeps its
    // time while the object is inactive and is dropped when the component is destroyed.
    void Invoke(std::string_view name, float delay, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke(); // every pending call of this component
    bool IsInvoking(std::string_view name) const;

    // Starts a routine; its first step runs before this returns.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Points `slot` (a class's static `instance`) at this component and clears it again when this
    // component is destroyed, if it still points here.
    template <class T> void SetInstance(T*& slot) {
        slot = static_cast<T*>(this);
        instanceClearers_.push_back([&slot, self = static_cast<T*>(this)] {
            if (slot == self) slot = nullptr;
        });
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;

    // One bit per callback.
    enum Callback : uint16_t {
        kAwake = 1 << 0,
        kOnEnable = 1 << 1,
        kStart = 1 << 2,
        kFixedUpdate = 1 << 3,
        kUpdate = 1 << 4,
        kLateUpdate = 1 << 5,
        kOnTriggerEnter = 1 << 6,
        kOnTriggerExit = 1 << 7,
        kOnDisable = 1 << 8,
        kOnDestroy = 1 << 9,
        kOnApplicationPause = 1 << 10,
        kOnApplicationQuit = 1 << 11,
        kEveryCallback = (1 << 12) - 1,
    };
    // The callbacks T overrides, at compile time. Inherited untouched, a callback's member
    // pointer names Component; declared by T or a class between, it names that class. An
    // override this class may not name (a protected or private one) counts as overridden: the
    // test errs only toward calling.
    template <class T> static constexpr uint16_t OverriddenCallbacks();
    bool Overrides(Callback callback) const { return (overrides_ & callback) != 0; }

    GameObject* gameObject_ = nullptr;
    std::vector<std::function<void()>> instanceClearers_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    bool tornDown_ = false; // OnDestroy sent; no callback reaches it any more
    // Whether OnEnable has been sent without a matching OnDisable.
    bool live_ = false;
    size_t index_ = 0; // position in the engine's dispatch list
    uint16_t overrides_ = kEveryCallback;
    bool running_ = false; // live and started, and not torn down
    uint8_t inLoops_ = 0;  // one bit per engine loop list holding it
};

template <class T> constexpr uint16_t Component::OverriddenCallbacks() {
    uint16_t bits = 0;
#define PV_OVERRIDDEN(callback)                                                                    \
    if constexpr (!requires {                                                                      \
                      requires std::is_same_v<decltype(&T::callback),                              \
                                              decltype(&Component::callback)>;                     \
                  })                                                                               \
        bits |= k##callback;
    PV_OVERRIDDEN(Awake)
    PV_OVERRIDDEN(OnEnable)
    PV_OVERRIDDEN(Start)
    PV_OVERRIDDEN(FixedUpdate)
    PV_OVERRIDDEN(Update)
    PV_OVERRIDDEN(LateUpdate)
    PV_OVERRIDDEN(OnTriggerEnter)
    PV_OVERRIDDEN(OnTriggerExit)
    PV_OVERRIDDEN(OnDisable)
    PV_OVERRIDDEN(OnDestroy)
    PV_OVERRIDDEN(OnApplicationPause)
    PV_OVERRIDDEN(OnApplicationQuit)
#undef PV_OVERRIDDEN
    return bits;
}

} // namespace pawvane
