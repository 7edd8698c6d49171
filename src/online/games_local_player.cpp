/*
 * Each part of the identity is loaded or made on its own and stored at once, so a partly stored
 * identity keeps what it has. An empty stored value counts as missing.
 */
#include "games_local_player.h"

#include "account_secret.h"
#include "platform/preference_store.h"

#include <functional>

namespace pawvane {
namespace {

std::string LoadOrMake(PreferenceStore& prefs, std::string_view key,
                       const std::function<std::string()>& make) {
    if (auto stored = prefs.TryGetString(key); stored && !stored->empty()) return *stored;
    std::string value = make();
    prefs.SetString(key, value);
    return value;
}

} // namespace

GamesLocalPlayer LoadOrCreateGamesLocalPlayer(PreferenceStore& prefs,
                                              std::string_view defaultUserName) {
    GamesLocalPlayer player;
    player.playerId = LoadOrMake(prefs, kGamesPlayerIdKey, [] {
        return MakeAccountSecret().substr(0, 23).insert(0, 1, 'p');
    });
    player.userName = LoadOrMake(prefs, kGamesPlayerNameKey, [&] {
        if (!defaultUserName.empty()) return std::string(defaultUserName);
        // The id must be settled first. Position 0 is its leading 'p', so an id starting "p3fa9c"
        // gives "Player3fa9".
        return player.playerId.substr(1, 4).insert(0, "Player");
    });
    player.secret = LoadOrMake(prefs, kGamesPlayerSecretKey, [] { return MakeAccountSecret(); });
    return player;
}

} // namespace pawvane
