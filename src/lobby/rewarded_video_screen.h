// RewardedVideoScreen: the clip of a rewarded video, drawn over the lobby while our house ad
// service plays one (HouseAds::playing). A card with the game's cat runs across it, a countdown
// says how long until the reward, and the close button ends the clip early (which, as the
// networks say, may pay nothing).
//
// Nothing runs while no clip plays; the countdown's text changes once a second.
#pragma once

#include "platform/component.h"
#include "shell/language_listener.h"

namespace pawvane {

class Button;
class GameObject;
class Label;
class Transform;

class RewardedVideoScreen : public Component {
public:
    GameObject* panel = nullptr;            // everything of the screen; shown while a clip plays
    Transform* runner = nullptr;            // the card's cat, running across
    Label* countdown = nullptr;             // "Reward in N s"
    static constexpr float kRunWidth = 300; // the span the cat runs over, within the card

    bool IsPlaying() const;
    // The close button (and the back key): ends the clip on screen early.
    void CloseClip();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int shownSeconds_ = -1; // what the countdown shows; -1: write it again
    LanguageListener language_{[this] { shownSeconds_ = -1; }};
};

} // namespace pawvane
