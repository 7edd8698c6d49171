/*
 * Links one text label to the HUD: Start adds it to the list that HUDManager::SetLabel searches.
 */
#include "in_game_label.h"

#include "hud_manager.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"

namespace pawvane {

void InGameLabel::Start() {
    if (!label_) label_ = gameObject().GetComponent<Label>();
    if (HUDManager* h = HUDManager::instance) h->labels_.push_back(this);
}

void InGameLabel::SetLabelValue(std::string_view str, bool isTrue) {
    if (!label_) return;
    label_->SetEnabled(isTrue);
    label_->text.assign(str);
    // Booked even when isTrue is false; hiding a hidden label changes nothing.
    if (isInvoke) Invoke("FalseInvoke", invokeTime, [this] { FalseInvoke(); });
}

void InGameLabel::FalseInvoke() {
    if (label_) label_->SetEnabled(false);
}

} // namespace pawvane
