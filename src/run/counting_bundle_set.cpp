/*
 * Plays one gain notice on the HUD. SetTweenPlay chooses the picture, writes the text and restarts
 * the tweens that Start found on the object. isPlay is true from that call until Ending, which
 * also moves the object back to its local origin.
 */
#include "counting_bundle_set.h"

#include "number_text.h"
#include "platform/game_object.h"
#include "platform/tween/tween_alpha.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"

namespace pawvane {

void CountingBundleSet::Start() {
    tPos = gameObject().GetComponent<TweenPosition>();
    tAlpha = gameObject().GetComponent<TweenAlpha>();
    panel_ = gameObject().GetComponent<Panel>();
}

void CountingBundleSet::SetTweenPlay(HUDEnum type_, std::string_view strCnt) {
    isPlay = true;
    switch (type_) {
    case HUDEnum::Score:
        spriteStr = "Sprite_Score";
        break;
    case HUDEnum::Health:
        spriteStr = "Icon_HpH";
        break;
    case HUDEnum::Gold:
        spriteStr = "Icon_Gold";
        break;
    default:
        break; // keeps the previous picture
    }
    // Makes the panel opaque again, since a fade in an earlier showing may have left it
    // transparent.
    if (panel_) panel_->SetAlpha(1);
    if (label_) FormatGain(label_->text, strCnt);
    if (sprite_) {
        sprite_->spriteName = spriteStr;
        // Must follow the new name, so that the size is taken from the new picture.
        sprite_->MakePixelPerfect();
    }
    if (tPos) tPos->Restart();
    if (tAlpha) tAlpha->Restart();
}

void CountingBundleSet::Ending() {
    isPlay = false;
    transform().localPosition = {};
}

} // namespace pawvane
