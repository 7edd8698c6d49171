/*
 * Reads a journal, plays it again without a window and compares the outcome with the claim stored
 * in it. A journal that cannot be read or is refused ends with a message on standard error, while
 * a run that differs is reported on standard output; both give exit code 1. The smaller functions
 * hold the reading, limits, assets and refusal message, so that another replay front end can share
 * them.
 */
#include "replay_app.h"

#include "journal/journal_folder.h"
#include "journal/run_replay.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace pawvane {

namespace {

// Processor time counted from an arbitrary start, so only the difference of two calls means
// anything. It can differ from wall time in either direction: less while waiting, more with
// several threads busy.
double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

// The fixed result lets a caller print and leave in one statement.
int RefuseReplay(const AppOptions& options, const std::string& why) {
    std::fprintf(stderr, "pawvane: cannot replay %s: %s\n", options.replay.c_str(), why.c_str());
    return 1;
}

// The refusal's exit code is dropped here because the empty result already tells the caller to
// stop. The reason has been printed by then, so the caller adds no message.
std::optional<RunJournal> ReadReplayJournal(const AppOptions& options) {
    DecodedJournal decoded = ReadJournalFile(options.replay);
    if (!decoded.journal) RefuseReplay(options, decoded.error);
    return std::move(decoded.journal);
}

ReplayLimits PlayerReplayLimits() {
    ReplayLimits limits;
    limits.maxFrames = kJournalMaxFrames;
    // The longest run is the most frames, each of the greatest length. With 1000 frames of at most
    // 0.1 s, for example, the limit would be 100 s.
    limits.maxGameSeconds = static_cast<double>(kJournalMaxFrames) * kJournalMaxFrameSeconds;
    return limits;
}

Resources ReplayAssets(const AppOptions& options) {
    return Resources(options.assetsDir.empty() ? Resources::DefaultAssetsDir() : options.assetsDir,
                     Resources::DefaultGeneratedDir());
}

int RunReplayHeadless(const AppOptions& options) {
    const std::optional<RunJournal> journal = ReadReplayJournal(options);
    if (!journal) return 1;
    const RunJournal& j = *journal;
    std::printf("replay: %s: seed %" PRIu64 ", build %s, %" PRIu64 " frames\n",
                options.replay.c_str(), j.sessionSeed, j.build.c_str(), j.FrameCount());
    const Resources assets = ReplayAssets(options);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    // Both clocks are read right around this call, so reading the journal beforehand is not
    // counted.
    const ReplayOutcome o = ReplayJournal(j, PlayerReplayLimits(), assets);
    const double cpu = CpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!o.ok()) return RefuseReplay(options, o.refusal);
    std::printf("replay: %s\n", o.Summary().c_str());
    std::printf("replay: state hash %016" PRIx64 "; %.1f s of game time in %.3f s of wall time "
                "(%.3f s of CPU)\n",
                o.stateHash, o.gameSeconds, wall, cpu);
    // Reached only by a replay that was not refused; a mismatch prints the recorded values for
    // comparison with the summary above.
    if (!o.Matches(j.claim)) {
        std::printf("replay: the run went otherwise than recorded: the journal says score %d, "
                    "gold %d, keys %d, %.1f s, state hash %016" PRIx64 "\n",
                    j.claim.score, j.claim.gold, j.claim.keys, j.claim.gameSeconds,
                    j.claim.stateHash);
        return 1;
    }
    std::printf("replay: as recorded\n");
    return 0;
}

} // namespace pawvane
