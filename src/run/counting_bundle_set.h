// One floating "+" notice of the HUD: an icon and a number that rise and fade. The HUD keeps a
// pool of them; a notice is busy (isPlay) until its tweens end and the scene's finish event calls
// Ending.
#pragma once

#include "hud_enum.h"
#include "platform/component.h"

#include <string>
#include <string_view>

namespace pawvane {

class Label;
class Panel;
class Sprite;
class TweenAlpha;
class TweenPosition;

class CountingBundleSet : public Component {
public:
    Sprite* sprite_ = nullptr; // scene-set
    Label* label_ = nullptr;   // scene-set
    Panel* panel_ = nullptr;
    TweenPosition* tPos = nullptr;
    TweenAlpha* tAlpha = nullptr;
    std::string spriteStr;
    bool isPlay = false;

    void SetTweenPlay(HUDEnum type_, std::string_view strCnt);
    void Ending();

protected:
    void Start() override;
};

} // namespace pawvane
