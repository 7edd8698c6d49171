// Which runs go to the backend as a new best score: only one that raised the best the game keeps.
#include "app/best_run_sender.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

TEST(BestRunSender, SendsTheRunsThatRaisedTheBestOnly) {
    struct Case {
        const char* name;
        int bestBefore;
        int score;
        int bestNow;
        bool sent;
    };
    const Case cases[] = {
        {"a new best, taken at the result", 500, 900, 900, true},
        {"a first run's score", 0, 40, 40, true},
        {"below the best", 900, 500, 900, false},
        {"equal to the best", 900, 900, 900, false},
        {"higher, but cut short before its result", 500, 900, 500, false},
        {"a run that scored nothing", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        RunJournal j;
        j.profile.bestScore = c.bestBefore;
        j.claim.score = c.score;
        EXPECT_EQ(RaisedTheBest(j, c.bestNow), c.sent) << c.name;
    }
}

} // namespace
} // namespace pawvane
