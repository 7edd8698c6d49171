#include "replay_app.h"

#include "journal/journal_folder.h"
#include "journal/run_replay.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <ctime>

namespace pawvane {

namespace {

double CpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

} // namespace

int RunReplayHeadless(const AppOptions& options) {
    const DecodedJournal decoded = ReadJournalFile(options.replay);
    if (!decoded.journal) {
        std::fprintf(stderr, "pawvane: cannot replay %s: %s\n", options.replay.c_str(),
                     decoded.error.c_str());
        return 1;
    }
    const RunJournal& j = *decoded.journal;
    std::printf("replay: %s: seed %" PRIu64 ", build %s, %" PRIu64 " frames\n",
                options.replay.c_str(), j.sessionSeed, j.build.c_str(), j.FrameCount());
    const Resources assets(options.assetsDir.empty() ? Resources::DefaultAssetsDir()
                                                     : options.assetsDir,
                           Resources::DefaultGeneratedDir());
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    const ReplayOutcome o = ReplayJournal(j, ReplayLimits{}, assets);
    const double cpu = CpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!o.ok()) {
        std::fprintf(stderr, "pawvane: cannot replay %s: %s\n", options.replay.c_str(),
                     o.refusal.c_str());
        return 1;
    }
    std::printf("replay: %s\n", o.Summary().c_str());
    std::printf("replay: state hash %016" PRIx64 "; %.1f s of game time in %.3f s of wall time "
                "(%.3f s of CPU)\n",
                o.stateHash, o.gameSeconds, wall, cpu);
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
