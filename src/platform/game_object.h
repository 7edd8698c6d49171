// A named object of a scene: a Transform, a tag, an active flag and the components it owns.
//
// Objects are made by Engine::CreateObject (or a Prefab) and belong to the active scene unless
// marked persistent. Destroy is deferred to the end of the frame; until then the object keeps
// working, and IsDestroyed() tells that it is on its way out.
#pragma once

#include "component.h"
#include "transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace pawvane {

class Engine;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // Objects live in the object pool (object_pool.h), among the objects of their depth, where
    // Engine::CreateObject places them.
    static void* operator new(size_t bytes) {
        return object_pool::Allocate(bytes, object_pool::kLanes - 1);
    }
    static void operator delete(void* p, size_t bytes) noexcept { object_pool::Free(p, bytes); }

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyed() const { return destroyRequested_; }
    bool persistent() const { return persistent_; }

    // Adds a component. It is awoken when the object is first active after the current build
    // (scene or prefab) or at the start of the next frame, whichever comes first.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = object_pool::Make<T>(poolLane_, std::forward<Args>(args)...);
        static constexpr uint16_t kOverrides = Component::OverriddenCallbacks<T>();
        owned->overrides_ = kOverrides;
        T& c = *owned;
        Attach(std::move(owned));
        return c;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object, then its children depth first; inactive ones only when includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    // A new parent or a new place among its siblings: the engine counts it as a scene change,
    // since the UI's draw order follows the tree.
    void OnTreeRearranged();
    // Recomputes activeInHierarchy for this subtree and tells components what changed.
    void RefreshActive();

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool dead_ = false; // torn down; freed at the next compaction
    bool persistent_ = false;
    uint8_t poolLane_ = 0; // where its components go: its depth when made (object_pool.h)
};

} // namespace pawvane
