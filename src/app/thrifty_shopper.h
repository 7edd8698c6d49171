// The autoplay bot's shopping rule, a thrifty player's: one key a lobby visit at most, paid only
// from what stands above a reserve, so a purchase never leaves it short of the dearest paid
// map's start. Jewels above
// their reserve buy the gold key; gold above its reserve buys keys, the silver before the
// bronze (the dearer key opens the better box). It never trades jewels for gold: the game pays
// gold freely and jewels rarely. The package of the day, which costs nothing, it always takes.
#pragma once

#include "lobby/charge_btn.h"

#include <vector>

namespace pawvane {

struct ShopOffer {
    ChargeType type = ChargeType::Key;
    int idx = 0; // for keys: 0 bronze, 1 silver, 2 gold
    int price = 0;
};

struct ThriftyShopper {
    static constexpr int kJewelReserve = 50;

    // The index of the offer to buy with `gold` and `jewels` held, keeping `goldReserve`, or -1
    // for none.
    static int Pick(const std::vector<ShopOffer>& offers, int gold, int jewels, int goldReserve);
};

} // namespace pawvane
