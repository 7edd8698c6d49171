// Who the local player of the games service is on this install: an id, a user name and a
// secret, made once and kept in the encrypted preference store. On a phone the platform knows
// its signed-in player; on our desktop and headless builds this stands in for it. The secret
// (256 random bits) proves to the games service that later sign-ins come from the same install.
// The session of the last sign-in is kept beside them (kGamesSessionTokenKey, written by
// HttpGamesService), so that the next start can go on with it instead of signing in again.
#pragma once

#include <string>
#include <string_view>

namespace pawvane {

class PreferenceStore;

struct GamesLocalPlayer {
    std::string playerId;
    std::string userName;
    std::string secret;
};

// Preference keys of the games-service identity.
inline constexpr std::string_view kGamesPlayerIdKey = "GamesPlayerId";
inline constexpr std::string_view kGamesPlayerNameKey = "GamesPlayerName";
inline constexpr std::string_view kGamesPlayerSecretKey = "GamesPlayerSecret";
inline constexpr std::string_view kGamesSessionTokenKey = "GamesSessionToken";

// Reads the identity, making and storing whatever part is missing. A new user name is
// `defaultUserName`, or "Player" followed by four hex digits of the id when that is empty.
GamesLocalPlayer LoadOrCreateGamesLocalPlayer(PreferenceStore& prefs,
                                              std::string_view defaultUserName = {});

} // namespace pawvane
