// GameServerManager's best score: the score event with the run's journal, which the server
// replays before it ranks the score (server/score_verifier.h).
#include "game_server_manager.h"
#include "platform/base64.h"
#include "platform/log.h"

namespace pawvane {

void GameServerManager::SetBestScore_World(int score, int level, const std::string& uId, int gold,
                                           int keys, std::span<const uint8_t> journal) {
    std::vector<EventAttribute> attributes = {{"Score", score},
                                              {"Level", level},
                                              {"Gold", gold},
                                              {"Keys", keys},
                                              {"Journal", ToBase64(journal)}};
    if (!uId.empty()) attributes.push_back({"UserId", uId});
    Send("BestScore_World", std::move(attributes),
         [score](GameServerManager&, const EventReply& reply) {
             if (reply.hasErrors) {
                 PV_LOG_WARN("the backend did not take the best score %d: %s", score,
                             reply.error.c_str());
             } else {
                 PV_LOG_INFO("the backend verified and ranked the best score %d", score);
             }
         });
}

} // namespace pawvane
