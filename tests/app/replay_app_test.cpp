// `pawvane --replay FILE` headless: the golden journal replays as recorded; a journal of other
// tables, a forged claim and bytes that are no journal are refused with the reason, exit 1.
#include "journal/journal_codec.h"
#include "journal/journal_folder.h"
#include "run_game.h"
#include "temp_dir.h"

#include <fstream>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

const std::filesystem::path kGolden =
    std::filesystem::path(PAWVANE_SOURCE_DIR) / "tests/journal/data/golden-seed5.pvj";

void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

TEST(ReplayApp, ReplaysTheGoldenJournalAsRecordedAndRefusesWhatItCannotTrust) {
    testing::TempDir dir;
    // The game's assets with one table changed.
    const std::filesystem::path otherAssets = dir / "assets";
    std::filesystem::copy(std::filesystem::path(PAWVANE_SOURCE_DIR) / "assets", otherAssets,
                          std::filesystem::copy_options::recursive);
    std::ofstream(otherAssets / "tables" / "catData.csv", std::ios::app) << "\n";
    // The golden run claiming one point more.
    RunJournal forged = *ReadJournalFile(kGolden).journal;
    forged.claim.score += 1;
    Write(dir / "forged.pvj", Encode(forged));
    Write(dir / "junk.pvj", {'P', 'V', 'R', 'J', 1, 2, 3});

    struct Case {
        const char* name;
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"the golden journal", "--replay " + kGolden.string(), 0, "as recorded"},
        {"the golden journal's summary", "--replay " + kGolden.string(), 0,
         "replay: score 13072055, gold 449, keys 3, dodges 727, cats used 1, maps reached 4"},
        {"other tables", "--replay " + kGolden.string() + " --assets " + otherAssets.string(), 1,
         "other game files than this build's: catData differs"},
        {"a forged score", "--replay " + (dir / "forged.pvj").string(), 1,
         "the run went otherwise than recorded: the journal says score 13072056"},
        {"no journal", "--replay " + (dir / "junk.pvj").string(), 1, "not a run journal"},
    };
    for (const Case& c : cases) {
        const auto [status, out] = RunGame(c.args + " --headless");
        EXPECT_EQ(status, c.status) << c.name << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.name << "\n" << out;
    }
}

} // namespace
} // namespace pawvane
