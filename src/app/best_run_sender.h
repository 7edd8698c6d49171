// A run that made the player's new best score goes to the backend with its journal
// (GameServerManager::SetBestScore_World): the server replays it before it ranks the score.
#pragma once

#include "journal/run_journal.h"

namespace pawvane {

// Told of every run the recorder ends. Sends the run when it raised the best score the game
// keeps (so it reached its result, where the best is taken) and a backend client is there;
// does nothing otherwise.
void SendIfNewBest(const RunJournal& journal);

} // namespace pawvane
