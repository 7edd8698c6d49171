// NextScene: loads the lobby one second (game time) after it is created; a loading screen that
// only passes through uses it.
#pragma once

#include "platform/component.h"

namespace pawvane {

class NextScene : public Component {
public:
    static constexpr float kDelaySeconds = 1;

protected:
    void Start() override;

private:
    Routine LoadLobby();
};

} // namespace pawvane
