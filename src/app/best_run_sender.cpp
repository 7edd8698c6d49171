#include "best_run_sender.h"

#include "data/data_manager.h"
#include "journal/journal_codec.h"
#include "online/game_server_manager.h"

namespace pawvane {

bool RaisedTheBest(const RunJournal& journal, int bestScoreNow) {
    return journal.claim.score > journal.profile.bestScore && bestScoreNow == journal.claim.score;
}

void SendIfNewBest(const RunJournal& journal) {
    DataManager* dm = DataManager::instance;
    GameServerManager* server = GameServerManager::OfDataManager();
    if (!dm || !server || !RaisedTheBest(journal, dm->BestScore())) return;
    const RunClaim& claim = journal.claim;
    // The server knows the player by the backend's user id, which the recorder does not note
    // (it keeps the sign-in name, which a games-service account has none of). The run itself
    // never reads either, so naming the player here changes nothing the replay plays.
    RunJournal sent = journal;
    sent.profile.playerId = dm->MyUserId();
    server->SetBestScore_World(claim.score, dm->MyLevel(), dm->MyUserId(), claim.gold, claim.keys,
                               Encode(sent));
}

} // namespace pawvane
