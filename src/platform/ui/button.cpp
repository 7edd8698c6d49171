/*
 * Keeps one button state and repaints the tween target from it. Awake records the target's
 * original look first; after that hover, press and enabling go through SetState, which lets the
 * disabled state win and calls Show. A click does not change the state: OnClick runs the
 * callbacks, with current() naming this button meanwhile.
 */
#include "button.h"

#include "platform/guarded_call.h"
#include "sprite.h"
#include "widget.h"

namespace pawvane {

namespace {
Button* g_current = nullptr;
} // namespace

Button* Button::current() {
    return g_current;
}

Widget* Button::OwnWidget() const {
    return gameObject().GetComponent<Widget>();
}

void Button::Awake() {
    awake_ = true;
    // Read before Show() paints: a button that starts disabled would otherwise take disabledColor
    // as its normal colour.
    if (Widget* w = target().GetComponent<Widget>()) normalColor_ = w->color;
    if (normalSprite.empty())
        if (auto* s = target().GetComponent<Sprite>()) normalSprite = s->spriteName;
    if (Widget* own = OwnWidget()) own->takesEvents = isEnabled_;
    state_ = isEnabled_ ? ButtonState::Normal : ButtonState::Disabled;
    Show();
}

void Button::SetIsEnabled(bool value) {
    isEnabled_ = value;
    // Until Awake has run, normalColor_ is plain white, so painting now would overwrite the look
    // that Awake has to record.
    if (!awake_) return; // Awake applies it
    if (Widget* own = OwnWidget()) own->takesEvents = value;
    SetState(value ? ButtonState::Normal : ButtonState::Disabled);
}

void Button::SetNormalSprite(std::string name) {
    normalSprite = std::move(name);
    if (state_ == ButtonState::Normal && awake_) Show();
}

void Button::SetState(ButtonState s) {
    if (!isEnabled_) s = ButtonState::Disabled;
    state_ = s;
    Show();
}

void Button::Show() {
    GameObject& t = target();
    if (auto* sprite = t.GetComponent<Sprite>()) {
        const std::string* name = &normalSprite;
        if (state_ == ButtonState::Hover && !hoverSprite.empty()) name = &hoverSprite;
        if (state_ == ButtonState::Pressed && !pressedSprite.empty()) name = &pressedSprite;
        if (state_ == ButtonState::Disabled && !disabledSprite.empty()) name = &disabledSprite;
        if (!name->empty()) sprite->spriteName = *name;
    }
    if (!changeColors) return;
    if (Widget* w = t.GetComponent<Widget>()) {
        switch (state_) {
        case ButtonState::Normal:
            w->color = normalColor_;
            break;
        case ButtonState::Hover:
            w->color = hoverColor.value_or(normalColor_);
            break;
        case ButtonState::Pressed:
            w->color = pressedColor;
            break;
        case ButtonState::Disabled:
            w->color = disabledColor;
            break;
        }
    }
}

void Button::OnHover(bool isOver) {
    // A pressed button keeps its look while the pointer enters or leaves. Release leads to Normal,
    // not Hover, until the next OnHover.
    if (state_ != ButtonState::Pressed) SetState(isOver ? ButtonState::Hover : ButtonState::Normal);
}

void Button::OnPress(bool isPressed) {
    SetState(isPressed ? ButtonState::Pressed : ButtonState::Normal);
}

void Button::OnClick() {
    if (!isEnabled_) return;
    // Saved and put back so that a click run from inside another button's callback leaves
    // current() right for the outer callbacks that follow.
    Button* before = g_current;
    g_current = this;
    RunAllGuarded(gameObject(), "button click", onClick);
    g_current = before;
}

} // namespace pawvane
