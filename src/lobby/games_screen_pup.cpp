#include "games_screen_pup.h"

#include "data/data_manager.h"
#include "data/games_service_link.h"
#include "lobby/ui_manager.h"
#include "platform/game_object.h"
#include "platform/ui/recycling_scroll_list.h"

#include <algorithm>

namespace pawvane {

namespace {

void Tell(CommonPupType notice) {
    if (UIManager* ui = UIManager::instance) ui->CallCommonPup(notice);
}

} // namespace

GamesServiceLink* GamesScreenPup::OpenForService() {
    if (!DataManager::instance || !DataManager::instance->IsNetworkReachable()) {
        Tell(CommonPupType::networkoffline);
        return nullptr;
    }
    GamesServiceLink* service = GamesServiceLink::instance;
    if (!service || !service->authenticated()) {
        Tell(CommonPupType::gamesnotsignedin);
        return nullptr;
    }
    CallPupTPTS();
    waiting_ = true;
    ShowLoading(true);
    return service;
}

bool GamesScreenPup::Came(const GamesReply& reply) {
    if (!waiting_) return false;
    waiting_ = false;
    ShowLoading(false);
    if (!reply.hasErrors) return true;
    if (OpenPopup() == this) ClosePupTPTS();
    Tell(CommonPupType::networkerror);
    return false;
}

void GamesScreenPup::ClosePupTPTS() {
    // An answer still on its way is for a screen the player has left.
    waiting_ = false;
    ShowLoading(false);
    PopupBase::ClosePupTPTS();
}

void GamesScreenPup::ShowLoading(bool shown) {
    if (loadingObj) loadingObj->SetActive(shown);
}

void GamesScreenPup::ScrollPage(int pages) {
    // The view's progress runs over the rows that do not fit (0: the first row at the top, 1: the
    // last at the bottom), and a page is the rows the view shows.
    const int hidden = wrapper ? wrapper->dataSize() - rowsPerPage : 0;
    if (hidden <= 0) return;
    const float step = static_cast<float>(rowsPerPage) / static_cast<float>(hidden);
    wrapper->SetScrollProgress(std::clamp(wrapper->scrollProgress() + step * pages, 0.0f, 1.0f));
}

void GamesScreenPup::OnDestroy() {
    self_.reset();
}

} // namespace pawvane
