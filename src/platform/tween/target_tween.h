// A value tween of one property of one component: by default the component of type T on the
// tween's own object, found at the first step, or the one the builder sets as `target` (which
// must then outlive the tween). Access says how to read and write the property:
//   struct Access { static V Get(const T&); static void Set(T&, V); };
#pragma once

#include "platform/game_object.h"
#include "value_tween.h"

namespace pawvane {

template <class V, class T, class Access> class TargetTween : public ValueTween<V> {
public:
    T* target = nullptr;

    V value() const override {
        const T* t = Target();
        return t ? Access::Get(*t) : V{};
    }
    void SetValue(V v) override {
        if (T* t = Target()) {
            target = t;
            Access::Set(*t, v);
        }
    }

protected:
    using ValueTween<V>::ValueTween;

private:
    T* Target() const { return target ? target : this->gameObject().template GetComponent<T>(); }
};

} // namespace pawvane
