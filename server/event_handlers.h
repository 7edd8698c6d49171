// The server side of every custom event the game sends: the version mark, the cloud save, the
// player search and the score events. Each event lists the attributes it takes (checked before
// anything is stored, see event_request.h) and acts on the session's own player only.
//
// Replies are the events' script data, built with ordered JSON so that members come out in the
// order the game's readers were written against:
//   GetServerCheck  {"Server_Data":{"ServerVersion":"v1.0.8"}}
//   GetUserData     {"User_Data":{"Level":..,"Gold":..,"LExp":..,"Jewel":..,"MapNum":..,
//                    "PackageItemID":..}}   ({} before the first SetUserData)
//   GetUserDataListAll {"SData":[12 entries, each the list's JSON text as sent, null if none]}
//   Get<list>       {"<attribute>":"<the list's JSON text>"}  ("{}" if none)
//   findPlayers     {"Players":[{"userId":..,"displayName":..,"level":..}]}
//   set events      {}
// The score events "BS" and "BestScore_World" take the run's journal ("Journal", base64, with
// the run's "Gold" and "Keys"), and the score counts once the server has replayed it
// (score_verifier.h); without a journal a score is refused, or kept unverified when the
// settings say so (ScoreCheckSettings::keepUnverified).
#pragma once

#include "account_store.h"
#include "cloud_save_store.h"
#include "event_request.h"
#include "score_board.h"
#include "score_verifier.h"
#include "server_settings.h"

#include <functional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace pawvane::server {

class EventHandlers {
public:
    // `scores` is the backend's leaderboard, shared with the leaderboard reads.
    EventHandlers(SqlDatabase& db, const ServerSettings& settings, ClockFn clock,
                  ScoreBoard& scores);

    // Throws ApiError for an unknown event or attributes the event does not take. On an event
    // loop (no_wait.h) an event that may wait gives up before anything else.
    nlohmann::ordered_json Handle(const std::string& userId, const EventRequest& request);

    std::vector<std::string> EventKeys() const;

private:
    using Handler = std::function<nlohmann::ordered_json(const std::string& userId,
                                                         const EventAttributes& attributes)>;
    struct Event {
        std::vector<AttributeRule> attributes;
        Handler handler;
        // Answered from memory, or with its one write handed over (handed_over_write.h): the
        // event may run on an event loop.
        bool neverWaits = false;
    };

    void Add(std::string key, std::vector<AttributeRule> attributes, Handler handler,
             bool neverWaits = false);
    void AddListEvents();
    void AddScoreEvents();
    // Stores the lists named by their attributes, all or none.
    nlohmann::ordered_json SetLists(const std::string& userId, const EventAttributes& attributes,
                                    const std::vector<std::string_view>& names);
    int64_t NowSeconds() const { return clock_() / 1000; }

    const ServerSettings& settings_;
    ClockFn clock_;
    AccountStore accounts_;
    CloudSaveStore saves_;
    ScoreBoard& scores_;
    ScoreVerifier verifier_;
    std::map<std::string, Event, std::less<>> events_;
};

} // namespace pawvane::server
