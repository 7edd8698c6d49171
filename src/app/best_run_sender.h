// A run that made the player's new best score goes to the backend with its journal
// (GameServerManager::SetBestScore_World): the server replays it before it ranks the score.
#pragma once

#include "journal/run_journal.h"

namespace pawvane {

// Whether the run raised the best score: above the best it started from, and taken as the best
// the game now keeps (which it is only once the run reached its result).
bool RaisedTheBest(const RunJournal& journal, int bestScoreNow);

// Told of every run the recorder ends. Sends the run when it raised the best score and a
// backend client is there; does nothing otherwise.
void SendIfNewBest(const RunJournal& journal);

} // namespace pawvane
