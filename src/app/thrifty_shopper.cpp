#include "thrifty_shopper.h"

#include <array>

namespace pawvane {

int ThriftyShopper::Pick(const std::vector<ShopOffer>& offers, int gold, int jewels,
                         int goldReserve) {
    // The keys in the order a thrifty player wants them: gold, silver, bronze.
    constexpr std::array<int, 3> kWanted{ChargeBtn::kGoldKeyIdx, 1, 0};
    for (int idx : kWanted)
        for (size_t i = 0; i < offers.size(); ++i) {
            const ShopOffer& o = offers[i];
            if (o.type != ChargeType::Key || o.idx != idx || o.price <= 0) continue;
            const bool jewelsPay = idx == ChargeBtn::kGoldKeyIdx;
            const int left = (jewelsPay ? jewels : gold) - o.price;
            if (left >= (jewelsPay ? kJewelReserve : goldReserve)) return static_cast<int>(i);
        }
    return -1;
}

} // namespace pawvane
