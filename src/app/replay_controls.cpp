/*
 * Builds a row of four captioned buttons and a status line under a persistent UI root, then
 * rewrites their texts on each Show. Hit testing is separate and static: At works from the same
 * layout constants as the constructor, so the drawn boards and the clickable areas stay in step.
 * The order pause, x1, x2, x8 is shared by the positions, the captions and the Button values, and
 * has to change in all of them together.
 */
#include "replay_controls.h"

#include "platform/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_root.h"
#include "scenes/scene_widgets.h"

#include <cmath>
#include <cstdio>

namespace pawvane {

namespace {

using namespace scene_widgets;

// Along the bottom edge, left of the run's skill button; over everything the run draws.
constexpr int kDepth = 5000;
constexpr Vector2 kControlSize{124, 64};
constexpr float kButtonsY = -600; // from the screen's centre
// Centres 134 apart with buttons 124 wide leave a gap of 10, so no point falls on two buttons.
constexpr std::array<float, 4> kButtonsX{-290, -156, -22, 112};
constexpr Vector2 kStatusAt{-90, -535};
constexpr float kCaptionSize = 30;
constexpr Color kActive{1.0f, 0.85f, 0.3f, 1};

} // namespace

ReplayControls::ReplayControls(Engine& engine) {
    GameObject& root = Object(engine, "ReplayControls");
    root.AddComponent<UIRoot>();
    root.AddComponent<Panel>().depth = kDepth;
    engine.DontDestroyOnLoad(root);
    const char* names[] = {"ReplayPause", "ReplaySpeed1", "ReplaySpeed2", "ReplaySpeed8"};
    for (size_t i = 0; i < captions_.size(); ++i) {
        GameObject& at = Object(engine, names[i], &root.transform(), {kButtonsX[i], kButtonsY, 0});
        Board(engine, at.transform(), kControlSize, kDepth);
        captions_[i] = &Text(engine, at.transform(), "Caption", {0, 0}, kCaptionSize);
        // One above the board, so that the caption is drawn over it.
        captions_[i]->depth = kDepth + 1;
    }
    status_ = &Text(engine, root.transform(), "ReplayStatus", kStatusAt, kCaptionSize);
    status_->depth = kDepth + 1;
}

// Moves the origin from the bottom left corner to the centre, where the layout is measured. A
// point 150 left of the centre and 600 below it is 6 from the second button's middle, within its
// half width of 62, and gives Speed1. Edges count as hits.
ReplayControls::Button ReplayControls::At(Vector2 screen) {
    const Vector2 p{screen.x - kScreenW / 2, screen.y - kScreenH / 2};
    for (size_t i = 0; i < kButtonsX.size(); ++i)
        if (std::fabs(p.x - kButtonsX[i]) <= kControlSize.x / 2 &&
            std::fabs(p.y - kButtonsY) <= kControlSize.y / 2)
            return static_cast<Button>(i);
    return Button::None;
}

// A speed that is not in kSpeeds highlights no button.
void ReplayControls::Show(bool paused, int speed, bool over, double runSeconds) {
    captions_[0]->text = paused ? "PLAY" : "PAUSE";
    for (size_t i = 0; i < kSpeeds.size(); ++i) {
        char caption[8];
        std::snprintf(caption, sizeof caption, "x%d", kSpeeds[i]);
        // Shifted by one because caption 0 belongs to the pause button.
        captions_[i + 1]->text = caption;
        captions_[i + 1]->color = kSpeeds[i] == speed ? kActive : kWhite;
    }
    // The end of the replay takes precedence over a pause. Fractions of a second are dropped:
    // 125.9 s shows as 2:05.
    char line[64];
    std::snprintf(line, sizeof line, "%s  %d:%02d",
                  over     ? "REPLAY OVER"
                  : paused ? "PAUSED"
                           : "REPLAY",
                  static_cast<int>(runSeconds) / 60, static_cast<int>(runSeconds) % 60);
    status_->text = line;
}

} // namespace pawvane
