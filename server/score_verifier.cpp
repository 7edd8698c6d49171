#include "score_verifier.h"

#include "api_error.h"
#include "log_text.h"
#include "platform/base64.h"
#include "platform/log.h"
#include "run_start_check.h"

#include <cstdio>
#include <future>
#include <thread>

namespace pawvane::server {
namespace {

int ReplayThreads(int configured) {
    if (configured > 0) return configured;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 2 : static_cast<int>(cores);
}

std::string Mismatch(const char* what, int64_t replayed, int64_t claimed) {
    return std::string("the run's journal replays to ") + what + " " + std::to_string(replayed) +
           ", not " + std::to_string(claimed);
}

} // namespace

ScoreVerifier::ScoreVerifier(SqlDatabase& db, const ScoreCheckSettings& settings, ClockFn clock,
                             ScoreBoard& scores)
    : db_(db), settings_(settings), clock_(std::move(clock)), scores_(scores), saves_(db),
      perPlayer_(settings.perPlayerPerMinute),
      pool_(ReplayThreads(settings.threads),
            settings.queue > 0 ? settings.queue : ReplayThreads(settings.threads)) {
    const std::string program = FindReplayWorker(settings_.worker);
    if (program.empty()) PV_LOG_WARN("no replay worker found: scores with a journal are refused");
    for (int i = 0; i < ReplayThreads(settings.threads); ++i)
        workers_.push_back(std::make_unique<ReplayWorker>(settings_, program));
}

ScoreVerifier::~ScoreVerifier() = default;

void ScoreVerifier::Refuse(const std::string& userId, int status, const char* code,
                           const std::string& why) const {
    PV_LOG_WARN("score of %s refused (%s): %s", LogText(userId).c_str(), code,
                LogText(why).c_str());
    throw ApiError(status, code, why);
}

void ScoreVerifier::Submit(const std::string& userId, const ScoreClaim& claim) {
    const auto tooLarge = [&] {
        return ApiError(413, "journal_too_large",
                        "the run's journal is larger than the server replays (" +
                            std::to_string(settings_.maxJournalBytes) + " bytes)");
    };
    // Base64 holds 3 bytes in 4 characters: the text's length bounds the size before decoding.
    if (claim.journal.size() > (settings_.maxJournalBytes / 3 + 1) * 4) throw tooLarge();
    if (!perPlayer_.Allow(userId, clock_())) {
        throw ApiError(429, "rate_limited", "too many best scores in a minute; try again later");
    }
    const std::optional<std::string> decoded = FromBase64(claim.journal);
    if (!decoded) throw ApiError(400, "invalid_journal", "\"Journal\" must be base64 text");
    const std::string& journal = *decoded;
    if (journal.size() > settings_.maxJournalBytes) throw tooLarge();
    const ReplayedRun run = ReplayOnPool(journal);
    CheckRun(userId, claim, run);
    if (!TakeRun(userId, run)) {
        Refuse(userId, 422, "score_refused", "this run was taken for another player already");
    }
    scores_.Submit(claim.board, userId, claim.score, claim.level, clock_() / 1000, true);
}

void ScoreVerifier::CheckRun(const std::string& userId, const ScoreClaim& claim,
                             const ReplayedRun& run) {
    switch (run.verdict) {
    case ReplayVerdict::Finished:
        break;
    case ReplayVerdict::Damaged:
        Refuse(userId, 400, "invalid_journal", run.why);
    case ReplayVerdict::OtherBuild:
    case ReplayVerdict::Mismatch:
        Refuse(userId, 422, "score_refused", run.why);
    case ReplayVerdict::OverLimit:
        Refuse(userId, 422, "replay_limit", run.why);
    case ReplayVerdict::Failed:
        Refuse(userId, 500, "replay_failed", run.why);
    case ReplayVerdict::Unavailable:
        Refuse(userId, 503, "replay_unavailable", run.why);
    }
    if (auto difference = RunStartDifference(run.start, userId, saves_.GetLists(userId))) {
        Refuse(userId, 422, "score_refused",
               "the run did not start from your profile: " + *difference);
    }
    if (run.score != claim.score) {
        Refuse(userId, 422, "score_refused", Mismatch("score", run.score, claim.score));
    }
    if (run.gold != claim.gold) {
        Refuse(userId, 422, "score_refused", Mismatch("gold", run.gold, claim.gold));
    }
    if (run.keys != claim.keys) {
        Refuse(userId, 422, "score_refused", Mismatch("keys", run.keys, claim.keys));
    }
    PV_LOG_INFO("score %lld of %s verified: %.0f s of play replayed in %.3f s",
                static_cast<long long>(claim.score), LogText(userId).c_str(), run.gameSeconds,
                run.cpuSeconds);
}

ReplayedRun ScoreVerifier::ReplayOnPool(const std::string& journal) {
    auto task = std::make_shared<std::packaged_task<ReplayedRun(size_t)>>(
        [this, &journal](size_t thread) { return workers_.at(thread)->Replay(journal); });
    std::future<ReplayedRun> done = task->get_future();
    if (!pool_.TryRun([task](size_t thread) { (*task)(thread); })) {
        PV_LOG_WARN("a score found every replay place taken (%zu)", pool_.load());
        throw ApiError(503, "server_busy", "the server is verifying many scores; try again soon");
    }
    return done.get();
}

bool ScoreVerifier::TakeRun(const std::string& userId, const ReplayedRun& run) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(run.stateHash));
    std::string owner;
    db_.Transaction(TxKind::Write, [&](SqlSession& s) {
        s.Exec("INSERT INTO verified_runs (state_hash, owner_id, score, taken_at)"
               " VALUES ($1, $2, $3, $4) ON CONFLICT (state_hash) DO NOTHING",
               {std::string(hash), userId, run.score, clock_() / 1000});
        auto r =
            s.Exec("SELECT owner_id FROM verified_runs WHERE state_hash = $1", {std::string(hash)});
        if (!r.rows.empty()) owner = CellText(r.rows[0][0]);
    });
    return owner == userId;
}

} // namespace pawvane::server
