/*
 * Mirrors the house ad service each frame: Update asks for the clip that is playing and sets the
 * panel, the cat and the countdown from its remaining seconds, so the screen keeps no clock of its
 * own. CloseClip only tells the service to close; the panel goes in the next Update that finds no
 * clip playing.
 */
#include "rewarded_video_screen.h"

#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pawvane {

namespace {

constexpr std::string_view kCountdownKey = "AdClip_Countdown";

HouseAds* House(const Engine& engine) {
    return engine.services().ads.house;
}

} // namespace

void RewardedVideoScreen::OnEnable() {
    language_.Listen(engine().localization());
}

void RewardedVideoScreen::OnDisable() {
    language_.Stop();
}

void RewardedVideoScreen::Update() {
    const HouseAds* house = House(engine());
    const bool playing = house && house->playing();
    if (panel && panel->activeSelf() != playing) panel->SetActive(playing);
    if (!playing) {
        shownSeconds_ = -1;
        return;
    }
    const double left = house->playing()->secondsLeft;
    if (runner) {
        // Back and forth once a second, as a clip's loop would.
        const float phase = static_cast<float>(std::sin(left * 3.14159265358979));
        runner->localPosition.x = phase * kRunWidth / 2;
    }
    // Rounds up, so 2.1 s left reads 3 and 0 shows only once the time is used up; a negative rest
    // counts as 0.
    const int seconds = static_cast<int>(std::ceil(std::max(left, 0.0)));
    if (countdown && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        std::string text = engine().localization().Text(kCountdownKey);
        // A text without the mark is shown as it is, with no number.
        const size_t mark = text.find("%1%");
        if (mark != std::string::npos) text.replace(mark, 3, std::to_string(seconds));
        countdown->text = std::move(text);
    }
}

bool RewardedVideoScreen::IsPlaying() const {
    const HouseAds* house = House(engine());
    return house && house->playing();
}

void RewardedVideoScreen::CloseClip() {
    if (HouseAds* house = House(engine())) house->Close();
}

} // namespace pawvane
