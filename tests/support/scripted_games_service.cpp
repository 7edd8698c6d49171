/*
 * Requests append closures to queue_, and BeforeUpdate runs them in the order asked, so an answer
 * comes after the call that asked for it has returned. Reports and code requests fix their answer
 * when called, while sign-in and the reads look at the scripted fields only on delivery. signedIn_
 * links them: a delivered successful sign-in sets it, and SetSignedIn changes it at once.
 */
#include "scripted_games_service.h"

namespace pawvane::testing {

GamesReply ScriptedGamesService::Outcome() const {
    return signedIn_ ? GamesReply{} : GamesReply{true, "not signed in"};
}

void ScriptedGamesService::SignIn(SignInCallback done) {
    ++signIns;
    queue_.push_back([this, done] {
        GamesSignInReply reply;
        if (signInSucceeds) {
            signedIn_ = true;
            reply.playerId = playerId;
            reply.userName = userName;
        } else {
            reply.hasErrors = true;
            reply.error = "sign-in refused";
        }
        done(reply);
    });
}

void ScriptedGamesService::RequestServerCode(CodeCallback done) {
    // A code asked for while the sign-in is still queued gets "no code", even though both answers
    // go out in the same pass.
    GamesCodeReply reply;
    if (signedIn_ && codeSucceeds)
        reply.code = code;
    else
        reply = {{true, "no code"}, {}};
    queue_.push_back([done, reply] { done(reply); });
}

void ScriptedGamesService::ReportAchievementProgress(const std::string& achievementId,
                                                     double percent, ReplyCallback done) {
    achievements.push_back({achievementId, percent});
    queue_.push_back([done, reply = Outcome()] {
        if (done) done(reply);
    });
}

void ScriptedGamesService::ReportScore(int64_t score, const std::string& leaderboardId,
                                       ReplyCallback done) {
    scores.push_back({score, leaderboardId});
    queue_.push_back([done, reply = Outcome()] {
        if (done) done(reply);
    });
}

void ScriptedGamesService::LoadAchievements(AchievementsCallback done) {
    queue_.push_back([this, done] { done(achievementList); });
}

void ScriptedGamesService::LoadTopScores(const std::string&, int, ScoresCallback done) {
    queue_.push_back([this, done] { done(topScores); });
}

void ScriptedGamesService::LoadScoresAroundPlayer(const std::string&, int, ScoresCallback done) {
    queue_.push_back([this, done] { done(aroundScores); });
}

void ScriptedGamesService::BeforeUpdate() {
    std::deque<std::function<void()>> due;
    // Taken out first, so a request made inside a callback waits for the next call and does not
    // disturb this loop.
    due.swap(queue_);
    for (auto& deliver : due)
        deliver();
}

} // namespace pawvane::testing
