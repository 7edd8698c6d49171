// The shipped localization table against everything that uses it: every key that code, scenes
// and data tables use must have a text in all five languages, with the placeholders its users
// fill. New code and tables are picked up by the scan without changing this test.
#include "localization_keys.h"
#include "platform/csv.h"
#include "platform/localization.h"
#include "platform/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

namespace fs = std::filesystem;

// Returns the file's bytes unchanged, since binary mode leaves CRLF and UTF-8 as they are. A file
// that cannot be opened gives an empty string, not an error, so a caller that must tell the
// difference has to check for emptiness itself, as SetUpTestSuite does.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

// Anchors paths to a directory fixed at compile time, so the tests find the assets and sources
// whatever the working directory is.
const fs::path& SourceDir() {
    static const fs::path dir = PAWVANE_SOURCE_DIR;
    return dir;
}

const std::array<std::string_view, 3> kPlaceholders = {"%%", "%1%", "%2%"};

// Counts matches that do not overlap: the search resumes after the whole match, so "%%%%" holds
// two "%%" and "%%%" holds one. `what` must not be empty, or the search would stay at the same
// place forever.
int Count(std::string_view text, std::string_view what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Loads the shipped table once for the whole suite. The tests share it and reach it through a
// const reference, so none of them can change what another one sees.
class ShippedTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table_ = new Localization;
        const std::string csv = ReadFile(SourceDir() / "assets" / "localization.csv");
        // Checked before parsing, so that an unreadable file is reported here and not as a bad
        // header.
        ASSERT_FALSE(csv.empty());
        std::string error;
        ASSERT_TRUE(table_->LoadCsv(csv, &error)) << error;
    }
    static void TearDownTestSuite() {
        delete table_;
        // Back to null, so that nothing holds the freed table if the suite is set up again in the
        // same run.
        table_ = nullptr;
    }
    static const Localization& table() { return *table_; }

    // What a use of `key` finds wrong with the table, or "" when nothing.
    static std::string Problem(const std::string& key, const std::vector<std::string>& needs) {
        // Has to come first: Cell gives null for an unknown key, and the loop below dereferences
        // its result.
        if (!table().Has(key)) return "missing";
        for (int lang = 0; lang < Localization::kLanguageCount; ++lang) {
            // Reads the raw cell instead of Text, because Text shows the English text for an empty
            // cell and would hide the gap looked for here.
            const std::string& text = *table().Cell(key, lang);
            const std::string_view name = Localization::kLanguages[static_cast<size_t>(lang)];
            if (text.empty()) return "no " + std::string(name) + " text";
            // The first problem found ends the walk, so a use gets one message. A key needing "%%"
            // whose Russian text has none, with the earlier languages in order, gives "the Russian
            // text lacks %%".
            for (const std::string& p : needs)
                if (text.find(p) == std::string::npos)
                    return "the " + std::string(name) + " text lacks " + p;
        }
        return {};
    }

private:
    static Localization* table_;
};
Localization* ShippedTableTest::table_ = nullptr;

// Compares each language with the English cell of the same row. The nested traces put the key and
// the language into each failure message, so the checks inside the loops need not repeat them.
TEST_F(ShippedTableTest, EveryRowIsCompleteTranslatedAndTidy) {
    // Texts that are the same in every language: names, units and marks.
    const std::set<std::string> sameEverywhere = {"English", "Lv.",  "m/s", "OK",
                                                  "NEW",     "NEW!", "MAX"};
    // Two equal texts count as untranslated only if they hold a run of three Latin letters. Equal
    // cells such as "+5" or "x2" have nothing to translate and pass.
    static const std::regex latinWord("[A-Za-z]{3,}");
    static const std::regex marker(R"re(\b(TODO|FIXME|TBD|XXX)\b)re");
    for (const std::string& key : table().keys()) {
        SCOPED_TRACE(key);
        const std::string& english = *table().Cell(key, Localization::kEnglish);
        // Language_ rows may read the same in all columns, so they are exempt from the
        // untranslated check. Language_Title is an ordinary text and stays subject to it. The
        // other checks apply to both.
        const bool languageName = key.starts_with("Language_") && key != "Language_Title";
        for (int lang = 0; lang < Localization::kLanguageCount; ++lang) {
            const std::string& text = *table().Cell(key, lang);
            const std::string_view name = Localization::kLanguages[static_cast<size_t>(lang)];
            SCOPED_TRACE(std::string(name));
            // An assertion, not an expectation, because back() on an empty string below is
            // undefined. It ends the whole test, so rows after the first empty cell are not looked
            // at in that run.
            ASSERT_FALSE(text.empty());
            EXPECT_NE(text, key) << "a key standing in for its text";
            EXPECT_FALSE(std::regex_search(text, marker));
            // A text made only of blanks gives npos here, which also differs from 0, so it fails
            // too.
            EXPECT_EQ(text.find_first_not_of(" \t\n"), 0u) << "leading space";
            EXPECT_NE(text.back(), ' ') << "trailing space";
            // A text copied from English into another language was never translated.
            if (lang != Localization::kEnglish && !languageName && !sameEverywhere.contains(text) &&
                text == english && std::regex_search(text, latinWord))
                ADD_FAILURE() << "untranslated: " << text;
            // Every language fills the same numbers.
            for (std::string_view p : kPlaceholders)
                EXPECT_EQ(Count(text, p), Count(english, p)) << "placeholder " << p;
        }
    }
}

// Works from two sides. A fixed list of names must be present with text in all languages, and the
// patterns then pick rows out of the table and demand placeholders from them.
TEST_F(ShippedTableTest, KeysTheGameDesignNamesHaveTheirPlaceholders) {
    // `pattern` must match the whole key, not a part of it. The skill pattern therefore takes
    // ActiveSkill_Dash_Key but leaves ActiveSkill_Dash_Ingame free of the "%%" rule.
    struct Rule {
        const char* pattern;
        std::vector<std::string> needs;
    };
    // Keys shown with numbers: missions with their target, skill names with the cat's level,
    // the lobby's lock and map-number labels, the game-start popup's cost and map number, the
    // package's value and the relay slot's unlock level.
    const Rule rules[] = {
        {R"re(Mission_\d\d)re", {"%%"}},
        {R"re(DailyMission_\d\d)re", {"%%"}},
        {R"re((Active|Passive)Skill_\w+_Key)re", {"%%"}},
        {R"re(Lobby_MapLock|Lobby_StageNum|Lobby_SlotLocked)re", {"%%"}},
        {R"re(GameStart_GoldCost|GameStart_MapDesc|Package_Value)re", {"%%"}},
    };
    // ...and every key any part of the game names, whether or not its code exists yet.
    std::vector<std::string> named = {
        "ASkillTxt",      "PSkillTxt",      "NoneSkillKey", "ActiveSkill_Yoga_Ingame",
        "missionState_1", "missionState_2", "Map1",         "Map2",
        "Map3",           "Map4",           "BrozenKey",    "SilverKey",
        "GoldKey"};
    // Two keys for each name: "Dash" gives ActiveSkill_Dash_Key and ActiveSkill_Dash_Ingame. The
    // names become part of the key, so their spelling has to equal the table's letter for letter.
    for (const char* s :
         {"Dash", "SuperDash", "ObslacleDestroy", "Ghost", "HealthUp", "Shield", "Jump"}) {
        named.push_back(std::string("ActiveSkill_") + s + "_Key");
        named.push_back(std::string("ActiveSkill_") + s + "_Ingame");
    }
    for (const char* s : {"CoinPer", "Revive", "Magnetic", "PlusScore", "Invincibility"})
        named.push_back(std::string("PassiveSkill_") + s + "_Key");
    // No underscore stands between the number and "Key": the first one is Gold_1Key. The Gem keys
    // below are built the same way.
    for (int i = 1; i <= 3; ++i)
        named.push_back("Gold_" + std::to_string(i) + "Key");
    for (int i = 1; i <= 6; ++i)
        named.push_back("Gem_" + std::to_string(i) + "Key");
    for (const char* t :
         {"gamequit", "charge_2", "buykey_bronze_1", "buykey_silver_1", "buykey_gold_1",
          "buykey_bronze_2", "buykey_silver_2", "buykey_gold_2", "goldnotenough", "buygold_1",
          "buygold_2", "adsview_1", "adsview_2", "jewelnotenough"})
        named.emplace_back(t);
    // Sixteen cats counted from zero, with two digits: Cat00_Name and Cat00_Des up to Cat15_Name
    // and Cat15_Des.
    for (int i = 0; i < 16; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "Cat%02d_", i);
        named.push_back(std::string(buf) + "Name");
        named.push_back(std::string(buf) + "Des");
    }
    // Pads to two digits by hand: 9 gives Mission_09 and 10 gives Mission_10. The range includes
    // both ends, so this adds 19 keys.
    for (int i = 0; i <= 18; ++i)
        named.push_back((i < 10 ? "Mission_0" : "Mission_") + std::to_string(i));
    for (int i = 0; i <= 7; ++i)
        named.push_back("DailyMission_0" + std::to_string(i));
    for (int i = 1; i <= 5; ++i)
        named.push_back("Package_" + std::to_string(i));

    // With no needs given, this asks only for presence and a text in each language. Placeholders
    // are left to the patterns below.
    for (const std::string& key : named)
        EXPECT_EQ(Problem(key, {}), "") << key;
    // Compiled once before the walk over the table. patterns[r] must stay in step with rules[r],
    // as the loop below uses one index for both.
    std::vector<std::regex> patterns;
    for (const Rule& rule : rules)
        patterns.emplace_back(rule.pattern);
    // Walks the rows the table has, so a pattern that matches no row passes. Presence is the
    // business of the list above.
    for (const std::string& key : table().keys())
        for (size_t r = 0; r < patterns.size(); ++r)
            if (const Rule& rule = rules[r]; std::regex_match(key, patterns[r])) {
                EXPECT_EQ(Problem(key, rule.needs), "") << key;
            }
}

TEST_F(ShippedTableTest, EveryKeyUsedByCodeScenesAndTablesIsThere) {
    std::vector<fs::path> sources;
    for (const auto& entry : fs::recursive_directory_iterator(SourceDir() / "src")) {
        const fs::path& p = entry.path();
        if (entry.is_regular_file() && (p.extension() == ".h" || p.extension() == ".cpp"))
            sources.push_back(p);
    }
    // The scenes' builders, wherever in the scenes they are declared, and their calls there.
    const fs::path scenes = SourceDir() / "src" / "scenes";
    auto inScenes = [&](const fs::path& p) { return p.parent_path() == scenes; };
    std::vector<KeyBuilder> builders;
    for (const fs::path& p : sources)
        if (inScenes(p))
            for (const KeyBuilder& b : FindKeyBuilders(ReadFile(p)))
                if (std::find(builders.begin(), builders.end(), b) == builders.end())
                    builders.push_back(b);
    std::vector<KeyUse> uses;
    size_t files = 0, builderKeys = 0;
    for (const fs::path& p : sources) {
        ++files;
        const std::vector<KeyBuilder> none;
        std::vector<KeyUse> found = ScanSourceForKeys(
            ReadFile(p), fs::relative(p, SourceDir()).string(), inScenes(p) ? builders : none);
        if (inScenes(p)) builderKeys += found.size();
        uses.insert(uses.end(), found.begin(), found.end());
    }
    EXPECT_GT(builderKeys, 40u) << "the scenes hand the builders their keys";
    const fs::path tables = SourceDir() / "assets" / "tables";
    if (fs::is_directory(tables))
        for (const auto& entry : fs::directory_iterator(tables)) {
            if (entry.path().extension() != ".csv") continue;
            std::vector<KeyUse> found =
                ScanTableForKeys(ReadFile(entry.path()), entry.path().stem().string());
            uses.insert(uses.end(), found.begin(), found.end());
        }
    ASSERT_GT(files, 0u);
    for (const KeyUse& use : uses) {
        const std::string problem = Problem(use.key, use.needs);
        EXPECT_EQ(problem, "") << "key '" << use.key << "' used at " << use.where;
    }
}

// The sample mixes real uses with near misses: another object's Text(), a local variable named
// key, a preference key and keys inside comments. The expected list is exact, so a near miss
// picked up fails the test just as a lost key does.
TEST(LocalizationKeyScanTest, FindsKeysInEveryFormTheGameWritesThem) {
    const std::string_view code = R"code(
        auto& t = engine().localization().Text("HUD_Score");
        const std::string& start = loc.Text("Lobby_Start");
        reply.Text("Server_Data");                    // some other Text(), not the table's
        setMapData("Map2", 2);
        label.key = "Cat_Level";
        slot->LevelTxt->key = "Mission_07";
        slot->LevelTxt->AddCenterData = target;
        pair->key = "Pair_Key";
        pair->isDouble = true;
        pair->AddCenterData = 3;
        reset->key = "Reset_Key";
        reset->AddCenterData = 0;
        CustomUILocalize{.key = "Designated"};
        dialog.localKeys = {"gamequit", "", "charge_2"};
        static const std::array<std::string_view, 2> ActiveSkillNameKeys = {{"ASkillTxt",
            "ActiveSkill_Dash_Key"}};
        std::string key = "NotALocalizationKey";     // a local variable, not a label's key
        constexpr std::array<const char*, 2> kDirectKeys{"MyLevel", "MyGold"}; // store keys
        prefs.SetBool("SoundFirst", true);            // a preference key
        // A comment that mentions Text("InAComment") is not a use.
        /* nor is label.key = "InABlock"; */
        const char* url = "https://example.org"; label2.key = "AfterAUrl";
    )code";
    std::vector<KeyUse> uses = ScanSourceForKeys(code, "f.cpp");
    std::vector<std::string> keys;
    for (const KeyUse& u : uses)
        keys.push_back(u.key);
    // The scanner groups its results by form, not by position, so both sides are compared in
    // sorted order. The sort is by bytes, which puts the capitalised keys before "charge_2" and
    // "gamequit".
    std::sort(keys.begin(), keys.end());
    const std::vector<std::string> expected = {"ASkillTxt",   "ActiveSkill_Dash_Key",
                                               "AfterAUrl",   "Cat_Level",
                                               "Designated",  "HUD_Score",
                                               "Lobby_Start", "Map2",
                                               "Mission_07",  "Pair_Key",
                                               "Reset_Key",   "charge_2",
                                               "gamequit"};
    EXPECT_EQ(keys, expected);
    for (const KeyUse& u : uses) {
        if (u.key == "Mission_07") {
            // The number assigned is a variable, `target`, whose value the text cannot tell, so it
            // counts as shown. The isDouble a few lines further belongs to `pair` and must not
            // turn this into a double.
            EXPECT_EQ(u.needs, std::vector<std::string>{"%%"});
        } else if (u.key == "Pair_Key") {
            EXPECT_EQ(u.needs, (std::vector<std::string>{"%1%", "%2%"}));
        } else if (u.key == "Reset_Key") {
            // A literal 0 means that no number is shown.
            EXPECT_TRUE(u.needs.empty());
        } else if (u.key == "Cat_Level") {
            // The lines that follow do set an AddCenterData, but on slot->LevelTxt, not on
            // `label`.
            EXPECT_TRUE(u.needs.empty());
            EXPECT_EQ(u.where, "f.cpp:6");
        }
    }
}

// The scenes' builders: functions and lambdas with a text parameter named key, declared in one
// file and called in another, and their calls with a literal in the key's place.
TEST(LocalizationKeyScanTest, FindsTheKeysHandedToTheScenesBuilders) {
    const std::string_view declarations = R"code(
        Label& Localize(Label& label, const char* key);
        Label& KeyText(Engine& e, Transform& parent, const char* name, Vector2 at, float size,
                       const char* key);
        Button& ClickButton(Engine& e, Transform& parent, const char* name, Vector2 at,
                            const char* key, int depth, std::function<void()> click,
                            Vector2 size = kButtonSize);
        Label& KeyLabel(Engine& e, Transform& parent, std::string name, Vector2 at, Vector2 size,
                        float fontSize, const std::string& key, Color color = kInk, int depth = 1) {
            return Localize(TextBox(e, parent, std::move(name), at, size, fontSize), key);
        }
        void SetKey(std::string_view key = "Default_Key");
        struct Row { std::string key; };                         // a field, not a builder
        bool Has(std::string_view keyName, int key);              // not a text parameter
    )code";
    std::vector<KeyBuilder> builders = FindKeyBuilders(declarations);
    const std::vector<KeyBuilder> expected = {
        {"Localize", 1}, {"KeyText", 5}, {"ClickButton", 4}, {"KeyLabel", 6}, {"SetKey", 0}};
    EXPECT_EQ(builders, expected);

    const std::string_view scene = R"code(
        auto panel = [&](int i, const char* key) { KeyLabel(e, p, "Text", {}, {1, 2}, 38, key); };
        panel(0, "Story_1");
        KeyText(e, root, "ScoreCaption", {220, 610}, 24, "HUD_Score");
        ClickButton(e, pause.transform(), "ResumeButton", {0, 20}, "HUD_Resume", kDepth + 1,
                    [this] { Resume("NotAKey", 2); });
        KeyLabel(e, t, "Title", {0, 140}, {560, 60}, 40, "Nick_Title", kInk, kDialogDepth + 1);
        Localize(caption, key);                       // a variable: its literal is found above
        KeyText(e, root, "Name", {0, 0}, 24, flag ? "A_Key" : "B_Key"); // not a plain literal
        // KeyText(e, root, "Old", {0, 0}, 24, "In_A_Comment");
    )code";
    for (const KeyBuilder& b : FindKeyBuilders(scene))
        builders.push_back(b);
    std::vector<std::string> keys;
    for (const KeyUse& u : ScanSourceForKeys(scene, "s.cpp", builders))
        keys.push_back(u.key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"HUD_Resume", "HUD_Score", "Nick_Title", "Story_1"}));
}

TEST(LocalizationKeyScanTest, ReadsTheKeyColumnsOfTheDataTables) {
    auto keys = [](std::string_view text, std::string_view table) {
        std::vector<std::string> out;
        for (const KeyUse& u : ScanTableForKeys(text, table))
            out.push_back(u.key);
        return out;
    };
    // Columns count from zero, and the two rows end differently, with CRLF and with LF.
    EXPECT_EQ(keys("0,1,Cat00_Name,Cat00_Des,1,0\r\n1,1,Cat01_Name,Cat01_Des,7,1\n", "catData"),
              (std::vector<std::string>{"Cat00_Name", "Cat00_Des", "Cat01_Name", "Cat01_Des"}));
    std::vector<KeyUse> missions =
        ScanTableForKeys("0,1,11,0,,,1000,Mission_00,3002,100,,200,7\n", "MissionData");
    // Stops here if the count is wrong, since missions[0] is read next. The two empty cells before
    // the key must keep their places for it to be in column 7.
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0].key, "Mission_00");
    EXPECT_EQ(missions[0].needs, std::vector<std::string>{"%%"});
    EXPECT_EQ(keys("1,Package_1,0.99,150,2,3001,3000,3002,30,,,,,101\n", "PackageData"),
              std::vector<std::string>{"Package_1"});
    // Cookie_01 looks like a key, but LevelData has no key columns, so it is not reported.
    EXPECT_TRUE(keys("1,10.0,0,0.0,100,Cookie_01,200\n", "LevelData").empty());
}

} // namespace
} // namespace pawvane::testing
