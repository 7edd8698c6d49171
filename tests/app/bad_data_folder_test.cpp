// The game started on bad folders, as a player would meet them: each case must say in plain words
// which file is wrong, what is wrong and what to do, never a library's raw message or a damaged
// file's bytes. What cannot be used stops the game; what cannot be read is kept aside and the
// game starts fresh.
#include "platform/preference_store.h"
#include "run_game.h"
#include "temp_dir.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A damaged file's bytes, as a disk fault leaves them.
const std::string kJunk = [] {
    std::string s;
    for (int i = 0; i < 3000; ++i)
        s += static_cast<char>((i * 97 + 13) % 256);
    return s;
}();

// A data folder with a saved game in it (its key and database).
void SavedGame(const std::filesystem::path& dir) {
    PreferenceStore(dir).SetInt("MyGold", 700);
}

struct BadFolder {
    const char* name;
    std::function<std::filesystem::path(const TempDir&)> make; // the --data-dir to give
    std::string extraArgs;
    int exitCode;
    std::vector<std::string> mustSay;
    const char* keptFile; // a file that must be found kept aside with its bytes, or null
};

class BadDataFolderTest : public ::testing::TestWithParam<BadFolder> {};

TEST_P(BadDataFolderTest, SaysWhichFileWhatIsWrongAndWhatToDo) {
    const BadFolder& c = GetParam();
    TempDir root;
    const std::filesystem::path dataDir = c.make(root);
    auto [status, out] = RunGame("--headless --seconds 0.2 --seed 3 --data-dir " +
                                 dataDir.string() + " " + c.extraArgs);
    EXPECT_EQ(status, c.exitCode) << out;
    for (const std::string& part : c.mustSay)
        EXPECT_NE(out.find(part), std::string::npos) << "missing '" << part << "' in:\n" << out;
    for (const char* raw : {"filesystem error", "pawvane: file is not a database",
                            "preference store: cannot", "is larger than expected"})
        EXPECT_EQ(out.find(raw), std::string::npos) << "raw message '" << raw << "' in:\n" << out;
    for (char ch : out)
        ASSERT_TRUE(ch == '\n' || ch == '\t' || (ch >= 0x20 && ch < 0x7f))
            << "a damaged file's bytes on the terminal:\n"
            << out;
    if (c.keptFile) {
        bool found = false;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            if (entry.path().filename().string().rfind("kept-", 0) == 0)
                found = ReadFileBytes(entry.path() / c.keptFile) == kJunk;
        EXPECT_TRUE(found) << c.keptFile << " was not kept aside whole";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadDataFolderTest,
    ::testing::Values(
        // /sys refuses new folders to everyone, root included.
        BadFolder{"Unwritable",
                  [](const TempDir&) { return std::filesystem::path("/sys/pawvane-test-data"); },
                  "--offline",
                  1,
                  {"/sys/pawvane-test-data", "cannot create", "--data-dir"},
                  nullptr},
        BadFolder{"AFileWhereTheFolderShouldBe",
                  [](const TempDir& folder) {
                      WriteBytes(folder / "data", "notes");
                      return folder / "data";
                  },
                  "--offline",
                  1,
                  {(std::string("/data")), "a file of that name is in the way", "--data-dir"},
                  nullptr},
        BadFolder{"DamagedDatabase",
                  [](const TempDir& folder) {
                      SavedGame(folder / "data");
                      std::filesystem::remove(folder / "data" / "prefs.db-wal");
                      std::filesystem::remove(folder / "data" / "prefs.db-shm");
                      WriteBytes(folder / "data" / "prefs.db", kJunk);
                      return folder / "data";
                  },
                  "--offline",
                  0,
                  {"prefs.db", "is damaged", "kept-", "A new game was started"},
                  "prefs.db"},
        BadFolder{"JunkKeyFile",
                  [](const TempDir& folder) {
                      SavedGame(folder / "data");
                      WriteBytes(folder / "data" / "prefs.key", kJunk);
                      return folder / "data";
                  },
                  "--offline",
                  0,
                  {"prefs.key", "is damaged", "kept-", "put it into that folder as prefs.key"},
                  "prefs.key"},
        BadFolder{"DamagedServerDatabase",
                  [](const TempDir& folder) {
                      std::filesystem::create_directories(folder / "data");
                      WriteBytes(folder / "data" / "server.db", kJunk);
                      return folder / "data";
                  },
                  "",
                  0,
                  {"server.db", "is damaged", "kept-"},
                  "server.db"},
        BadFolder{"MissingAssets",
                  [](const TempDir& folder) { return folder / "data"; },
                  "--offline --assets /nonexistent-pawvane-assets",
                  1,
                  {"/nonexistent-pawvane-assets/localization.csv", "--assets"},
                  nullptr}),
    [](const ::testing::TestParamInfo<BadFolder>& p) { return p.param.name; });

} // namespace
} // namespace pawvane::testing
