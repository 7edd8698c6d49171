/*
 * Keeps each object's cached activity in step with its own flag and its parent's, and passes
 * component attachments and activity changes to the engine.
 */
#include "game_object.h"

#include "engine.h"

namespace pawvane {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // The move empties `component`; c still refers to the same object.
    components_.push_back(std::move(component));
    engine_->Register(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActive();
}

void GameObject::OnParentChanged() {
    OnTreeRearranged();
    RefreshActive();
}

void GameObject::OnTreeRearranged() {
    ++engine_->sceneChanges_;
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // An unchanged result ends the walk here: under an inactive parent, SetActive(true) changes
    // only activeSelf_.
    if (now == activeInHierarchy_ || dead_) return;
    // Stored before the loops, because the children's refresh reads this flag.
    activeInHierarchy_ = now;
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i)
        engine_->OnActiveChanged(*components_[i]);
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().RefreshActive();
}

} // namespace pawvane
