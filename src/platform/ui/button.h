// A button: runs its onClick callbacks when clicked, and shows its state (normal, hover, pressed,
// disabled) on its tween target, the object whose sprite and colour change (its own object
// unless set).
//
// A disabled button (SetIsEnabled(false)) stops taking events, so a press goes to whatever lies
// under it, and shows disabledSprite (or the normal one) in disabledColor.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "ui_event_handler.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pawvane {

class Widget;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class Button : public Component, public UIEventHandler {
public:
    GameObject* tweenTarget = nullptr;
    // Sprite names per state; empty keeps the sprite as it is. normalSprite is taken from the
    // target's sprite when the button wakes, if not set.
    std::string normalSprite;
    std::string hoverSprite;
    std::string pressedSprite;
    std::string disabledSprite;
    // Colours per state; the normal colour is the target's colour when the button wakes, and
    // hovering keeps it unless hoverColor is set.
    std::optional<Color> hoverColor;
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    bool changeColors = true;
    std::vector<std::function<void()>> onClick;

    bool isEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool value);
    ButtonState state() const { return state_; }
    // The sprite of the normal state; shown at once when the button is in that state.
    void SetNormalSprite(std::string name);
    GameObject& target() const { return tweenTarget ? *tweenTarget : gameObject(); }

    // The button whose onClick callbacks run, else nullptr.
    static Button* current();

    void OnHover(bool isOver) override;
    void OnPress(bool isPressed) override;
    void OnClick() override;

protected:
    void Awake() override;

private:
    void SetState(ButtonState s);
    void Show();
    Widget* OwnWidget() const;

    Color normalColor_{1, 1, 1, 1};
    ButtonState state_ = ButtonState::Normal;
    bool isEnabled_ = true;
    bool awake_ = false;
};

} // namespace pawvane
