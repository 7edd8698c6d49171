// Whether a run's journal starts from the player's own profile as the cloud save holds it: the
// player, the relay (which cat runs in each slot), those cats' levels and the map. A journal
// that replays to its score proves the run was played by those rules, but not that it was this
// player's, with cats and a map the player owns; this check does.
//
// The map is checked as open in the save's map states rather than equal to its chosen map
// ("MapNum"): a run through a portal moves the chosen map on before the best score is sent.
// A cat level of 0 is the game's "not yet levelled", which plays as level 1 (and so compares).
#pragma once

#include "cloud_save_store.h"
#include "replayed_run.h"

#include <optional>
#include <string>

namespace pawvane::server {

// Nullopt when `start` is `userId`'s and agrees with the saved lists; otherwise what differs, in
// words for the player and the log (no values of the save beyond the journal's own).
std::optional<std::string> RunStartDifference(const RunStart& start, const std::string& userId,
                                              const StoredLists& save);

} // namespace pawvane::server
