/*
 * Fills the player's card from the profile and the level table's row for the current level.
 * Opening the card and a language switch both end in ShowProfile, which rewrites the fields from
 * current data. The language listener is held only between OnEnable and OnDisable.
 */
#include "user_info_pup_control.h"

#include "data/data_manager.h"
#include "lobby/level_stat_text.h"
#include "platform/engine.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"

#include <algorithm>

namespace pawvane {

namespace {

// A label the scene leaves unset is skipped, so the other fields still fill.
void Write(Label* label, std::string text) {
    if (label) label->text = std::move(text);
}

} // namespace

void UserInfoPupControl::OnEnable() {
    language_.Listen(engine().localization());
}

void UserInfoPupControl::OnDisable() {
    language_.Stop();
}

void UserInfoPupControl::CallPupTPTS() {
    PopupBase::CallPupTPTS();
    ShowProfile();
}

void UserInfoPupControl::ShowProfile() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    const Localization& loc = engine().localization();
    const int level = dm->MyLevel();
    Write(UserInfos[0], dm->MyName());
    Write(UserInfos[1], std::to_string(level));
    const LevelData* row = dm->getCurLevelData(level);
    if (!row) return; // a level the table lacks: the card keeps what it showed
    const int exp = dm->CurLevelExp();
    const int need = row->NextLevelEXP;
    // This branch also keeps a zero need out of the division below.
    if (need <= 0) {
        Write(UserInfos[2], "-");
        if (UserEXPBar) UserEXPBar->SetValue(1);
    } else {
        Write(UserInfos[2], loc.FormatNumber(exp) + '/' + loc.FormatNumber(need));
        // The casts keep the fraction: 250 of 1000 gives 0.25, where integer division would give
        // 0.
        if (UserEXPBar) UserEXPBar->SetValue(static_cast<float>(exp) / static_cast<float>(need));
    }
    if (cookieImg) cookieImg->spriteName = row->CookieImg;
    Write(UserInfos[3], level_stat_text::CookieScore(row->AddScore, loc));
    Write(UserInfos[4], level_stat_text::Percent(row->GoldBonus));
    Write(UserInfos[5], level_stat_text::Percent(row->DamageDecrease));
}

} // namespace pawvane
