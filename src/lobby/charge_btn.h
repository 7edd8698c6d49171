// ChargeBtn: one offer of the shop: keys for gold or jewels, or gold for jewels. Its tap asks the
// common dialog whether to buy (or tells the player the balance is short); the dialog's Yes has
// the lobby controller check the balance again and pay, in one step.
//
// Keys: myIdx 0 bronze and 1 silver cost gold, 2 gold costs jewels; a purchase adds one key.
// A price equal to the balance is enough.
#pragma once

#include "lobby/common_pup_type.h"
#include "platform/component.h"
#include "platform/ui/ui_event_handler.h"

namespace pawvane {

class Label;

enum class ChargeType { Key = 0, Gold = 2 };

class ChargeBtn : public Component, public UIEventHandler {
public:
    static constexpr int kGoldKeyIdx = 2;

    // ---- scene-set -------------------------------------------------------------------------
    ChargeType myType = ChargeType::Key;
    int myIdx = 0;
    Label* chargeTxt = nullptr; // the amount sold
    Label* priceTxt = nullptr;

    int chargeData = 0;   // keys or gold
    double priceData = 0; // gold for bronze and silver keys, jewels otherwise

    // Shows the amount and the price.
    void setData();
    void OnClick() override;

    // Whether the offer is paid in jewels (gold, and the gold key).
    bool PaysJewels() const { return myType == ChargeType::Gold || myIdx == kGoldKeyIdx; }
    // The dialog the tap opens for a balance of `gold` and `jewels`.
    CommonPupType DialogFor(int gold, int jewels) const;
};

} // namespace pawvane
