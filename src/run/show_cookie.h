// Shows the cookie picture of the player's level (one picture per user level) while shown.
#pragma once

#include "platform/component.h"

#include <vector>

namespace pawvane {

class GameObject;

class ShowCookie : public Component {
public:
    std::vector<GameObject*> cookies_; // scene-set

protected:
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

private:
    void Show(bool visible);
};

} // namespace pawvane
