// ChargeView: the shop view. A row of offers (ChargeBtn: keys, gold), the rewarded video for
// jewels, and the package of the day: its title, its value, the time until it changes and one
// slot per item, placed by the number of items. setData() fills it each time the shop opens.
//
// The video's button asks the common dialog first; while no rewarded video can be shown the
// dialog tells the player so (adsnotready) and nothing else happens.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "shell/language_listener.h"

#include <vector>

namespace pawvane {

class ChargeBtn;
class CustomUILocalize;
class Label;
class PackageItemSlot;
class ScrollView;
struct packageItem;

class ChargeView : public Component {
public:
    // ---- scene-set -------------------------------------------------------------------------
    std::vector<ChargeBtn*> chargeBtnArr;
    std::vector<double> priceDatas; // by offer index
    std::vector<int> chargeDatas;
    Label* PackageResetTime = nullptr;
    CustomUILocalize* PackageTitle = nullptr;
    CustomUILocalize* PackageValueTxt = nullptr;
    std::vector<PackageItemSlot*> pItemSlotArr;
    // Slot places for packages of two, three and four items (any other count uses four's).
    std::vector<Vector3> twoSlotXPos, threeSlotXPos, fourSlotXPos;
    ScrollView* chargescrollview = nullptr;

    const packageItem* curPackage = nullptr;

    void setData();
    // Every slot back to its four-item place, hidden.
    void resetPackageData();
    void CallViewRewardads();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The time left is shown as the shop opens, in minutes (a steady lobby frame prints nothing),
    // and again in the new language at a switch.
    void ShowResetTime();
    LanguageListener language_{[this] { ShowResetTime(); }};
};

} // namespace pawvane
