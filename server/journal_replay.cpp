/*
 * Turns the bytes of a recorded run into a verdict, with the checks that need no simulation first:
 * size, decoding, the files the run read and its frame count. Only a journal that passes them is
 * stepped frame by frame, under limits on game time and processor time. A failed check returns at
 * once with its verdict and reason. When the stepping ends by itself, the replay's figures are
 * copied out and compared with what the journal claims.
 */
#include "journal_replay.h"

#include "journal/journal_codec.h"
#include "journal/run_replay.h"

#include <cmath>
#include <ctime>
#include <span>

namespace pawvane::server {
namespace {

// Frames are looked at this often for the processor-time limit (a frame costs microseconds).
constexpr uint64_t kCpuCheckFrames = 64;
// The most frames a second of game time may hold: the window aims for 60 a second, and a
// faster screen may draw more; anything beyond is a journal made to cost.
constexpr double kMaxFramesPerSecond = 240;

// Counts the processor time of all the process's threads, so other work running beside a replay
// uses up its limit too; time spent waiting does not count.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Sets only the verdict and the reason; score, start and the other fields keep their defaults.
ReplayedRun Refused(ReplayVerdict verdict, std::string why) {
    ReplayedRun run;
    run.verdict = verdict;
    run.why = std::move(why);
    return run;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

} // namespace

ReplayedRun ReplayJournalBytes(std::string_view bytes, const Resources& assets,
                               const JournalReplayLimits& limits) {
    // Read before decoding, so that decoding and comparing files count towards the limit, although
    // it is first checked while stepping.
    const double cpuAtStart = CpuSeconds();
    if (bytes.size() > limits.maxJournalBytes) {
        return Refused(ReplayVerdict::OverLimit, "the journal is larger than a replay may read");
    }
    const DecodedJournal decoded = Decode(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded.journal) {
        return Refused(ReplayVerdict::Damaged, "the journal cannot be read: " + decoded.error);
    }
    const RunJournal& journal = *decoded.journal;
    if (std::string differ = CompareFiles(journal, assets); !differ.empty()) {
        return Refused(ReplayVerdict::OtherBuild, differ);
    }
    ReplayLimits replayLimits;
    replayLimits.maxGameSeconds = limits.maxGameSeconds;
    // Rounded up so that a fraction of a frame still counts: 1800 s allows 432000 frames, 0.01 s
    // gives 2.4 and allows 3.
    replayLimits.maxFrames =
        static_cast<uint64_t>(std::ceil(limits.maxGameSeconds * kMaxFramesPerSecond));
    if (journal.FrameCount() > replayLimits.maxFrames) {
        return Refused(ReplayVerdict::OverLimit, "the run is longer than the server replays (" +
                                                     Seconds(limits.maxGameSeconds) +
                                                     " of game time)");
    }

    RunReplay replay(journal, assets, replayLimits);
    if (!replay.refusal().empty()) return Refused(ReplayVerdict::Failed, replay.refusal());
    while (replay.Step()) {
        // The limit can be overrun by the work between two checks; a replay that ends between them
        // is not refused for it.
        if (replay.frame() % kCpuCheckFrames == 0 &&
            CpuSeconds() - cpuAtStart > limits.maxCpuSeconds) {
            return Refused(ReplayVerdict::OverLimit,
                           "the run takes longer to replay than the server allows (" +
                               Seconds(limits.maxCpuSeconds) + " of processor time)");
        }
    }
    // A refusal while stepping is the game-time limit, the only one a step makes.
    if (!replay.refusal().empty()) return Refused(ReplayVerdict::OverLimit, replay.refusal());
    const ReplayOutcome outcome = replay.Outcome();

    // From here on the figures are filled in whatever the verdict, so a Failed or Mismatch run
    // carries them too; only Finished means they agree with the claim.
    ReplayedRun run;
    run.score = outcome.score;
    run.gold = outcome.gold;
    run.keys = outcome.keys;
    run.gameSeconds = outcome.gameSeconds;
    run.cpuSeconds = CpuSeconds() - cpuAtStart;
    run.stateHash = outcome.stateHash;
    run.start.playerId = journal.profile.playerId;
    run.start.relay.assign(journal.profile.relay.begin(), journal.profile.relay.end());
    run.start.catLevels = journal.profile.catLevels;
    run.start.map = journal.profile.map;
    // The order matters: a replay that failed or never reached its result has nothing worth
    // comparing, so the claim is looked at last.
    if (!outcome.ok()) {
        run.verdict = ReplayVerdict::Failed;
        run.why = outcome.refusal;
    } else if (!outcome.finished) {
        run.verdict = ReplayVerdict::Mismatch;
        run.why = "the run's journal ends before its result";
    } else if (!outcome.Matches(journal.claim)) {
        run.verdict = ReplayVerdict::Mismatch;
        run.why = "the run's journal does not replay to the run it records";
    } else {
        run.verdict = ReplayVerdict::Finished;
    }
    return run;
}

} // namespace pawvane::server
