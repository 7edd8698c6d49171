/*
 * Turns one package item into a finished look (picture, name key, amount form, style) and then
 * draws it. LookOf decides everything from the item's kind and amount and touches no widget;
 * SetData applies the result, using the style as the one index into all the colour and outline
 * arrays. Each widget is optional.
 */
#include "package_item_slot.h"

#include "data/reward_enums.h"
#include "platform/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"

namespace pawvane {

namespace {

// The lower bounds of the heap grades. An amount outside them all shows the largest heap, so gold
// below 5,000 shows the third picture, as the shop's table has it.
constexpr int kGoldBounds[] = {5000, 30000, 200000};
constexpr int kJewelBounds[] = {100, 550, 1200, 1400, 2500, 6500};

// Grade i runs from bounds[i] to just below bounds[i + 1]; the loop stops one short because it
// reads the next bound. 1,300 jewels lie between 1,200 and 1,400, which gives grade 2, while 6,500
// or more falls through to the last grade, 5.
template <size_t N> int GradeOf(const int (&bounds)[N], int n) {
    for (size_t i = 0; i + 1 < N; ++i)
        if (n >= bounds[i] && n < bounds[i + 1]) return static_cast<int>(i);
    return static_cast<int>(N) - 1;
}

} // namespace

PackageItemSlot::Look PackageItemSlot::LookOf(const pItemData& item) const {
    Look look;
    const int n = item.ItemCount;
    switch (static_cast<RewardItemType>(item.ItemID)) {
    case RewardItemType::Gold: {
        const int g = GradeOf(kGoldBounds, n);
        look.sprite = GoodsImgArr[0] + std::to_string(g);
        // Pictures count grades from 0 but name keys from 1: 30,000 gold is grade 1, so its key is
        // "Gold_2Key".
        look.nameKey = "Gold_" + std::to_string(g + 1) + "Key";
        look.style = 0;
        break;
    }
    case RewardItemType::Jewel: {
        const int g = GradeOf(kJewelBounds, n);
        look.sprite = GoodsImgArr[1] + std::to_string(g);
        look.nameKey = "Gem_" + std::to_string(g + 1) + "Key";
        look.style = 1;
        break;
    }
    // Keys have one picture whatever the amount. The braces fill Look in field order, ending with
    // empty = false, so these cases return directly.
    case RewardItemType::BronzeKey:
        look = {GoodsImgArr[2], "BrozenKey", true, 2, false};
        return look;
    case RewardItemType::SilverKey:
        look = {GoodsImgArr[3], "SilverKey", true, 3, false};
        return look;
    case RewardItemType::GoldKey:
        look = {GoodsImgArr[4], "GoldKey", true, 4, false};
        return look;
    // An unknown kind keeps the defaults: empty, in style 0.
    default:
        return look;
    }
    look.empty = false;
    return look;
}

void PackageItemSlot::SetData() {
    const Look look = LookOf(curItemData);
    const auto style = static_cast<size_t>(look.style);
    if (GoodsImg) {
        GoodsImg->spriteName = look.sprite;
        GoodsImg->gameObject().SetActive(!look.empty);
        if (!look.empty) GoodsImg->MakePixelPerfect();
    }
    if (BgImg) BgImg->SetGradient(BGTopColors[style], BGBottomColors[style]);
    if (OutLineImg) OutLineImg->spriteName = OutlineStrs[style];
    if (GoodsTxtLabel) {
        GoodsTxtLabel->color = GoodsLabelColors[style];
        GoodsTxtLabel->outlineColor = GoodsLabelOutLineColors[style];
    }
    if (GoodsCount) {
        // The amount is appended below, so without this a refilled slot would keep its old text in
        // front.
        GoodsCount->text.clear();
        if (look.keyAmount) GoodsCount->text = 'x';
        if (!look.empty)
            GoodsCount->text += engine().localization().FormatNumber(curItemData.ItemCount);
    }
    if (GoodsTxt) {
        GoodsTxt->key = look.nameKey;
        if (look.empty && GoodsTxtLabel)
            GoodsTxtLabel->text.clear();
        else
            GoodsTxt->OnLocalize();
    }
}

} // namespace pawvane
