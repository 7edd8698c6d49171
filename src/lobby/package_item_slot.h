// PackageItemSlot: one item of the package shown in the shop: its picture, its name and its
// amount, drawn in the style of its kind (0 gold and anything else, 1 jewels, 2 bronze key,
// 3 silver key, 4 gold key). Gold and jewels show a bigger heap for a bigger amount: the picture
// is the base name and a grade, "Goods_Gold" + "0".."2", "Goods_Jewel" + "0".."5".
#pragma once

#include "data/package_item.h"
#include "platform/component.h"
#include "platform/math.h"

#include <array>
#include <string>

namespace pawvane {

class CustomUILocalize;
class Label;
class Sprite;

class PackageItemSlot : public Component {
public:
    static constexpr int kStyles = 5;

    // ---- scene-set -------------------------------------------------------------------------
    std::array<Color, kStyles> BGTopColors{};
    std::array<Color, kStyles> BGBottomColors{};
    std::array<std::string, kStyles> OutlineStrs;
    std::array<Color, kStyles> GoodsLabelColors{};
    std::array<Color, kStyles> GoodsLabelOutLineColors{};
    // Base picture names: [0] gold, [1] jewels, [2] bronze key, [3] silver key, [4] gold key.
    std::array<std::string, kStyles> GoodsImgArr;
    Sprite* BgImg = nullptr;
    Sprite* OutLineImg = nullptr;
    Sprite* GoodsImg = nullptr;
    CustomUILocalize* GoodsTxt = nullptr;
    Label* GoodsTxtLabel = nullptr;
    Label* GoodsCount = nullptr;

    pItemData curItemData;

    void SetData();

    // What an item shows: picture (base and grade), name key, amount text ("x" before keys), style.
    struct Look {
        std::string sprite;
        std::string nameKey;
        bool keyAmount = false; // "x12" rather than "12"
        int style = 0;
        bool empty = true;
    };
    Look LookOf(const pItemData& item) const;
};

} // namespace pawvane
