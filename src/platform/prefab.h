// A template of an object tree: a factory function that builds it. Copying a template calls the
// factory, then awakens the new objects, so the copy is ready to use when Instantiate returns.
#pragma once

#include <functional>
#include <string>

namespace pawvane {

class Engine;
class GameObject;
class Transform;

class Prefab {
public:
    // Builds the tree under `parent` (nullptr: a root object) and returns its root.
    using Factory = std::function<GameObject&(Engine&, Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Factory factory)
        : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(factory_); }
    // Throws std::logic_error for an empty template.
    GameObject& Instantiate(Engine& engine, Transform* parent = nullptr) const;

private:
    std::string name_;
    Factory factory_;
};

} // namespace pawvane
