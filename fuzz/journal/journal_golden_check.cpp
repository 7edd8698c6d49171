// journal_golden_check JOURNAL HASHFILE: replays the journal and exits 0 when its final state
// hash is the one in HASHFILE (16 hex digits), 1 otherwise, saying both.
#include "journal/journal_folder.h"
#include "journal/run_replay.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    using namespace pawvane;
    if (argc != 3) {
        std::fprintf(stderr, "usage: journal_golden_check JOURNAL HASHFILE\n");
        return 2;
    }
    const DecodedJournal d = ReadJournalFile(argv[1]);
    if (!d.journal) {
        std::fprintf(stderr, "journal_golden_check: %s\n", d.error.c_str());
        return 1;
    }
    std::string expected;
    std::ifstream(argv[2]) >> expected;
    const ReplayOutcome o = ReplayJournal(*d.journal, ReplayLimits{});
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, o.stateHash);
    if (!o.ok() || expected != hash) {
        std::fprintf(stderr, "journal_golden_check: %s replays to %s (%s), expected %s\n", argv[1],
                     hash, o.ok() ? o.Summary().c_str() : o.refusal.c_str(), expected.c_str());
        return 1;
    }
    std::printf("journal_golden_check: %s replays to %s, as expected\n", argv[1], hash);
    return 0;
}
