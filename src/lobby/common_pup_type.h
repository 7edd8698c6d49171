// CommonPupType: what the lobby's common dialog asks or tells (CommonPupControl::curType). The
// value indexes the dialog's text keys (CommonPupControl::localKeys), so the gaps stay.
#pragma once

namespace pawvane {

enum class CommonPupType {
    none = -1,
    gamequit = 0,
    charge_2 = 2,
    buykey_bronze_1 = 5,
    buykey_silver_1 = 6,
    buykey_gold_1 = 7,
    buykey_bronze_2 = 8,
    buykey_silver_2 = 9,
    buykey_gold_2 = 10,
    goldnotenough = 11,
    buygold_1 = 12,
    buygold_2 = 13,
    adsview_1 = 14,
    adsview_2 = 15,
    jewelnotenough = 16,
    adsnotready = 17,      // no rewarded video can be shown now
    networkoffline = 18,   // an online screen opened without a network
    networkerror = 19,     // the backend did not answer an online screen
    gamesnotsignedin = 20, // a games-service screen opened while signed out of the service
};

} // namespace pawvane
