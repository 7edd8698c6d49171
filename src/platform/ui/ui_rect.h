// The common base of widgets and panels: something with an alpha that multiplies down the tree.
//
// A rect's final alpha is its own alpha times the final alpha of the rect it sits in: a panel on
// the same object (for a widget), else the nearest widget or panel on a parent object. Nothing
// is cached; a change anywhere up the tree shows at once.
#pragma once

#include "platform/component.h"

namespace pawvane {

class UIRect : public Component {
public:
    virtual float alpha() const = 0;
    virtual void SetAlpha(float value) = 0;

    float finalAlpha() const;
    // The rect this one sits in, or nullptr at the top.
    virtual UIRect* parentRect() const;

    // The widget of an object, else its panel, else nullptr.
    static UIRect* RectOf(const GameObject& object);
    // RectOf the nearest parent object that has one.
    static UIRect* RectAbove(const GameObject& object);
};

// The nearest T on `object` or one of its parents, or nullptr.
template <class T> T* FindInParents(const GameObject& object);

} // namespace pawvane

#include "platform/game_object.h"

namespace pawvane {

template <class T> T* FindInParents(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

} // namespace pawvane
