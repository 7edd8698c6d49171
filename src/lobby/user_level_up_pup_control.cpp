#include "user_level_up_pup_control.h"

#include "data/data_manager.h"
#include "lobby/level_stat_text.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "shell/sound_manager.h"

#include <string>

namespace pawvane {

namespace {

void Write(Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

// The relay slot that opens on reaching `level`, or -1.
int SlotOpenedAt(int level) {
    const auto& levels = DataManager::CatSlotUnlockLevels;
    if (level == levels[0]) return 2;
    if (level == levels[1]) return 3;
    return -1;
}

} // namespace

void UserLevelUpPupControl::OnEnable() {
    language_.Listen(engine().localization());
}

void UserLevelUpPupControl::OnDisable() {
    language_.Stop();
}

void UserLevelUpPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    if (SoundManager* s = SoundManager::instance) s->ChangeEffects(kLevelUpEffect);
    ShowLevels();
    Invoke("setClosePupState", kLockSeconds, [this] { setClosePupState(); });
}

void UserLevelUpPupControl::setClosePupState() {
    CancelInvoke("setClosePupState");
    isClose = true;
}

void UserLevelUpPupControl::ShowLevels() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    const Localization& loc = engine().localization();
    const int level = dm->MyLevel();
    const LevelData* cur = dm->getCurLevelData(level);
    if (!cur) return;
    // At the last row of the table the next level repeats the current one.
    const bool hasNext = level < static_cast<int>(dm->LevelDataList.size());
    const LevelData* next = hasNext ? dm->getCurLevelData(level + 1) : nullptr;
    const LevelData& shown = next ? *next : *cur;
    Write(LevelInfos[0], std::to_string(level + 1));
    const LevelData* columns[2] = {cur, &shown};
    for (size_t c = 0; c < 2; ++c) {
        if (cookieImg[c]) cookieImg[c]->spriteName = columns[c]->CookieImg;
        Write(LevelInfos[1 + 3 * c], level_stat_text::Grouped(columns[c]->AddScore, loc));
        Write(LevelInfos[2 + 3 * c], level_stat_text::Percent(columns[c]->GoldBonus));
        Write(LevelInfos[3 + 3 * c], level_stat_text::Percent(columns[c]->DamageDecrease));
    }
    Write(levelUpReward, next ? loc.FormatNumber(cur->LevelUpRewardGold) : std::string("-"));
}

void UserLevelUpPupControl::ClosePupTPTS() {
    if (!isClose) return;
    DataManager* dm = DataManager::instance;
    UIManager* ui = UIManager::instance;
    // A popup opened while this one was shown (the rating request of the lobby's start) is the
    // one under it now.
    if (PopupBase* over = OpenPopup(); over && over != this) prePopup = over;
    PopupBase::ClosePupTPTS();
    isClose = false;
    if (!dm) return;
    // The level's row pays even at the top of the table.
    const LevelData* row = dm->getCurLevelData(dm->MyLevel());
    const int reward = row ? row->LevelUpRewardGold : 0;
    dm->CurLevelExp(-(row ? row->NextLevelEXP : 0));
    dm->MyGold(reward);
    if (ui) ui->GetGoldCheck(reward);
    dm->MyLevel(1);
    const int level = dm->MyLevel();
    // Refreshing the header opens this popup again when the experience left reaches the next
    // level; the popup open before the first one then waits for the last.
    if (ui) {
        ui->setUserExpData();
        ui->setGoldData();
    }
    if (const int slot = SlotOpenedAt(level); slot >= 0) {
        dm->setUserStateListData(DataListType::selectCatSlotList, slot, 0);
        if (ui) ui->SelectCatSlotInit();
    }
    if (OpenPopup() != this) {
        SetOpenPopup(prePopup);
        prePopup = nullptr;
    }
    if (dm->IsNetworkReachable()) dm->SetUserDataToServer();
    dm->setAnalyticsEvent("UserLevelUp_" + std::to_string(level), "");
}

} // namespace pawvane
