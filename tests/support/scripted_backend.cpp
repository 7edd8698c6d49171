/*
 * Turns each request into a closure holding a copy of its scripted reply and queues it, so no
 * callback runs inside the call that made the request. DeliverQueued, run before each frame's
 * update, empties the queue in order. Replies to held events wait in a separate map until Release
 * moves them to the queue. Account requests and events are also recorded for tests to inspect;
 * leaderboard and ranking reads are only answered.
 */
#include "scripted_backend.h"

namespace pawvane::testing {

std::string SentEvent::Text(const std::string& name) const {
    for (const EventAttribute& a : attributes) {
        if (a.name != name) continue;
        if (const auto* s = std::get_if<std::string>(&a.value)) return *s;
        return std::to_string(std::get<int32_t>(a.value));
    }
    // An attribute whose text is empty gives the same result; Has tells the two apart.
    return {};
}

bool SentEvent::Has(const std::string& name) const {
    for (const EventAttribute& a : attributes)
        if (a.name == name) return true;
    return false;
}

void ScriptedBackend::Answer(SentAccount request, const std::string& subject,
                             AccountCallback done) {
    requests.push_back(request.kind + " " + subject);
    AccountReply reply{true, "not scripted", {}, {}};
    // The reply is looked up and copied now, so changing accountReplies later affects only later
    // requests. The lookup needs request.kind and must stay ahead of the move below.
    if (auto it = accountReplies.find(request.kind); it != accountReplies.end()) reply = it->second;
    accounts.push_back(std::move(request));
    queue_.push_back([done, reply] { done(reply); });
}

void ScriptedBackend::Register(const std::string& displayName, const std::string& userName,
                               const std::string& password, AccountCallback done) {
    Answer({"Register", displayName, userName, password, {}, false}, userName, std::move(done));
}

void ScriptedBackend::Authenticate(const std::string& userName, const std::string& password,
                                   AccountCallback done) {
    Answer({"Authenticate", {}, userName, password, {}, false}, userName, std::move(done));
}

void ScriptedBackend::ConnectGamesService(const std::string& code, const std::string& displayName,
                                          bool switchIfPossible, AccountCallback done) {
    Answer({"ConnectGamesService", displayName, {}, {}, code, switchIfPossible}, code,
           std::move(done));
}

void ScriptedBackend::SendEvent(const std::string& eventKey, std::vector<EventAttribute> attributes,
                                EventCallback done) {
    requests.push_back(eventKey);
    sent.push_back({eventKey, std::move(attributes)});
    EventReply reply;
    if (auto it = replies.find(eventKey); it != replies.end())
        reply = it->second;
    else
        reply = {true, "no reply scripted", nullptr};
    // Holding is decided when the event is sent: adding a key to held afterwards does not stop a
    // reply already queued.
    if (held.contains(eventKey))
        heldReplies_.emplace(eventKey, [done, reply] { done(reply); });
    else
        queue_.push_back([done, reply] { done(reply); });
}

void ScriptedBackend::Release(const std::string& eventKey) {
    held.erase(eventKey);
    // Equal keys keep their insertion order in a multimap, so held replies go out in the order
    // their events were sent, behind whatever is already queued.
    const auto [first, last] = heldReplies_.equal_range(eventKey);
    for (auto it = first; it != last; ++it)
        queue_.push_back(std::move(it->second));
    heldReplies_.erase(first, last);
}

void ScriptedBackend::GetLeaderboardEntries(std::vector<std::string>, LeaderboardCallback done) {
    const LeaderboardReply reply =
        leaderboard.value_or(LeaderboardReply{true, "not scripted", {}, {}});
    queue_.push_back([done, reply] { done(reply); });
}

void ScriptedBackend::GetSocialLeaderboardData(const std::string&, int, bool,
                                               LeaderboardCallback done) {
    GetLeaderboardEntries({}, std::move(done));
}

void ScriptedBackend::GetRankingPage(const std::string&, int offset, int entryCount,
                                     RankingCallback done) {
    RankingReply reply;
    if (ranking) {
        // The script runs at the time of the request; only its result waits for the delivery.
        reply = ranking(offset, entryCount);
    } else {
        reply.hasErrors = true;
        reply.error = "not scripted";
    }
    queue_.push_back([done, reply] { done(reply); });
}

void ScriptedBackend::DeliverQueued() {
    // Replies to requests made while delivering wait for the next frame.
    std::deque<std::function<void()>> due;
    // With three replies due, if the first callback sends another event, due still holds three and
    // the new reply sits alone in queue_. Swapping also keeps the loop's iterators valid while
    // callbacks add to the queue.
    due.swap(queue_);
    for (auto& deliver : due)
        deliver();
}

// The pointers lead into sent, so they hold only until another event is recorded, which may move
// the vector's elements.
std::vector<const SentEvent*> ScriptedBackend::SentWithKey(const std::string& key) const {
    std::vector<const SentEvent*> out;
    for (const SentEvent& e : sent)
        if (e.key == key) out.push_back(&e);
    return out;
}

} // namespace pawvane::testing
