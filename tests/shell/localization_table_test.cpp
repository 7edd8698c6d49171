/*
 * Tests the table class on small CSV texts held in memory: reading and column lookup, the fallback
 * to English, missing keys, language switches with their listeners, and number grouping. Each test
 * makes its own Localization, so a chosen language or a registered listener does not carry over to
 * the next. The exception to in-memory data is the last test, which writes the same sample to a
 * temporary directory and loads it through Resources and an Engine. Where warnings matter, a
 * WarningLog takes over the log sink for the length of a scope.
 */
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/resources.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Collects warnings for the length of a test.
class WarningLog {
public:
    // Installing the new sink hands back the old one, which the destructor restores. The messages
    // are cleared because the list outlives the object and may still hold those of an earlier
    // test.
    WarningLog() : previous_(SetLogSink(&Sink)) { messages().clear(); }
    ~WarningLog() { SetLogSink(previous_); }
    // Static because the sink is a static function with no object to write to. Two WarningLogs
    // alive together would share this list, and the second would clear it.
    static std::vector<std::string>& messages() {
        static std::vector<std::string> m;
        return m;
    }

private:
    static void Sink(LogLevel level, std::string_view message) {
        // Copies the text, as a view may not outlive the call.
        if (level >= LogLevel::Warning) messages().emplace_back(message);
    }
    LogSink previous_;
};

// Each row brings its own case: Greeting has a quoted comma and doubled quotes, OnlyEnglish has
// empty cells, Short ends after the English column, and Story has line breaks inside quotes. Rows
// end with CRLF, while the breaks inside Story are plain LF.
constexpr std::string_view kTable =
    "KEY,Korean,English,Japanese,Chinese,Russian\r\n"
    "Map1,숲,Forest,森,森林,Лес\r\n"
    "Greeting,\"안녕, 냥\",\"Hello, \"\"cat\"\"\",こんにちは,你好,Привет\r\n"
    "OnlyEnglish,,Just English,,,\r\n"
    "Short,짧다,Short\r\n"
    "Story,\"첫 줄\n둘째 줄\",\"Line one\nLine two\",一行目,第一行,Строка\r\n";

// Counts its calls and then runs an optional action, which lets a test change the registrations
// while a switch is still under way.
struct Counter : Localization::Listener {
    int calls = 0;
    std::function<void()> onLocalize;
    void OnLocalize() override {
        ++calls;
        if (onLocalize) onLocalize();
    }
};

TEST(LocalizationTableTest, ReadsEveryLanguageAndFallsBackForEmptyCells) {
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv(kTable));
    // The header is not counted, and the line break inside Story must not make a sixth row.
    EXPECT_EQ(loc.size(), 5u);
    EXPECT_EQ(loc.keys().front(), "Map1");

    EXPECT_EQ(loc.language(), "English"); // nothing chosen yet: the profile's default
    EXPECT_EQ(loc.Text("Greeting"), "Hello, \"cat\"");
    EXPECT_EQ(loc.Text("Story"), "Line one\nLine two");

    // In the order of kLanguages, since the loop uses one index for both.
    const std::array<std::string_view, 5> forest = {"숲", "Forest", "森", "森林", "Лес"};
    for (int i = 0; i < Localization::kLanguageCount; ++i) {
        loc.SetLanguage(Localization::kLanguages[static_cast<size_t>(i)]);
        EXPECT_EQ(loc.languageIndex(), i);
        EXPECT_EQ(loc.Text("Map1"), forest[static_cast<size_t>(i)]);
        // An empty or missing cell shows the English text rather than nothing.
        EXPECT_EQ(loc.Text("OnlyEnglish"), "Just English");
    }
    loc.SetLanguage("Russian");
    EXPECT_EQ(loc.Text("Short"), "Short"); // row ends before the Russian column
    // A cell missing from an existing row is an empty string, and null is kept for an unknown key.
    // Text would hide the difference by showing English.
    ASSERT_NE(loc.Cell("Short", Localization::kRussian), nullptr);
    EXPECT_EQ(*loc.Cell("Short", Localization::kRussian), "");
    EXPECT_EQ(loc.Cell("Nope", 0), nullptr);
}

// The columns stand in reverse order here. Reading by position would give "ru" for Korean and "en"
// for Chinese.
TEST(LocalizationTableTest, FindsColumnsByHeaderName) {
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv("KEY,Russian,Chinese,Japanese,English,Korean\nk,ru,zh,ja,en,ko\n"));
    loc.SetLanguage("Korean");
    EXPECT_EQ(loc.Text("k"), "ko");
    loc.SetLanguage("Chinese");
    EXPECT_EQ(loc.Text("k"), "zh");
}

TEST(LocalizationTableTest, RefusesABadHeader) {
    // Three ways to fail: no header at all, a first column not named KEY, and a language column
    // that is absent.
    for (std::string_view csv : {"", "ID,Korean,English,Japanese,Chinese,Russian\n",
                                 "KEY,Korean,English,Japanese,Chinese\nk,a,b,c,d\n"}) {
        WarningLog log;
        Localization loc;
        std::string error;
        EXPECT_FALSE(loc.LoadCsv(csv, &error)) << csv;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(loc.loaded());
    }
}

TEST(LocalizationTableTest, KeepsTheFirstOfTwoRowsWithOneKey) {
    WarningLog log;
    Localization loc;
    // The second key has spaces around it and must still count as the same key, so its row is
    // dropped with one warning.
    ASSERT_TRUE(loc.LoadCsv("KEY,Korean,English,Japanese,Chinese,Russian\n"
                            "k,a,first,c,d,e\n"
                            " k ,a,second,c,d,e\n"));
    EXPECT_EQ(loc.Text("k"), "first");
    EXPECT_EQ(loc.size(), 1u);
    EXPECT_EQ(log.messages().size(), 1u);
}

TEST(LocalizationTableTest, MissingKeyReadsAsItselfWithOneWarning) {
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv(kTable));
    // Begins after loading, so only warnings from the lookups are counted. The second lookup of
    // the same key must add none.
    WarningLog log;
    EXPECT_EQ(loc.Text("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(loc.Text("NoSuchKey"), "NoSuchKey");
    EXPECT_FALSE(loc.Has("NoSuchKey"));
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].find("NoSuchKey"), std::string::npos);
}

TEST(LocalizationTableTest, UnknownLanguageChangesNothing) {
    WarningLog log;
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv(kTable));
    // Chosen before the listener is registered, so that a call counted later could only come from
    // the unknown name.
    loc.SetLanguage("Japanese");
    Counter counter;
    loc.Register(counter);
    loc.SetLanguage("Klingon");
    EXPECT_EQ(loc.language(), "Japanese");
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(log.messages().size(), 1u);
    loc.Unregister(counter);
}

TEST(LocalizationTableTest, SwitchTellsEveryRegisteredListenerOnce) {
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv(kTable));
    Counter a, b, c;
    loc.Register(a);
    loc.Register(b);
    loc.Register(b); // twice is once
    loc.Register(c);
    // One removal is enough even though b was registered twice.
    loc.Unregister(b);
    EXPECT_EQ(loc.listenerCount(), 2u);
    loc.SetLanguage("Korean");
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 0);
    EXPECT_EQ(c.calls, 1);
    loc.Unregister(a);
    loc.Unregister(c);
    // Removing a listener that is no longer registered must do nothing.
    loc.Unregister(c);
    EXPECT_EQ(loc.listenerCount(), 0u);
}

TEST(LocalizationTableTest, ListenersMayComeAndGoDuringASwitch) {
    Localization loc;
    ASSERT_TRUE(loc.LoadCsv(kTable));
    Counter first, second, third, late;
    // The first listener hides the third (as a label that closes a panel would) and shows a
    // new one; the third is not called, the new one is not called during this walk.
    first.onLocalize = [&] {
        loc.Unregister(third);
        loc.Register(late);
    };
    second.onLocalize = [&] { loc.Unregister(second); };
    // The order matters: the first listener has to be called before the third to be able to remove
    // it in time.
    loc.Register(first);
    loc.Register(second);
    loc.Register(third);
    loc.SetLanguage("Chinese");
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls, 0);
    EXPECT_EQ(late.calls, 0);
    // Three were registered; the first removed the third and added the late one, and the second
    // removed itself: 3 - 1 + 1 - 1 = 2.
    EXPECT_EQ(loc.listenerCount(), 2u);
    EXPECT_FALSE(loc.IsRegistered(second));

    // The second switch runs without the action and shows that the changes last: the late listener
    // is now called and the removed one stays silent.
    first.onLocalize = nullptr;
    loc.SetLanguage("English");
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(third.calls, 0);
    // The listeners are declared after `loc` and so are destroyed before it. Taking them out first
    // leaves no registration of an object that is gone.
    loc.Unregister(first);
    loc.Unregister(late);
    EXPECT_EQ(loc.listenerCount(), 0u);
}

// The `english` text is also what Korean, Japanese and Chinese must give. Russian has a separator
// of its own.
struct NumberCase {
    int64_t value;
    const char* english;
    const char* russian;
};

TEST(LocalizationNumberTest, GroupsDigitsByLanguage) {
    // Chosen around the edges: 999 and 1000 for the first separator, -100000 because none may
    // follow the sign, and the smallest int64_t because its magnitude does not fit the type, so it
    // cannot simply be negated.
    const NumberCase cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1,000", "1 000"},
        {1234, "1,234", "1 234"},
        {-1234, "-1,234", "-1 234"},
        {1234567, "1,234,567", "1 234 567"},
        {-100000, "-100,000", "-100 000"},
        {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807",
         "9 223 372 036 854 775 807"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808",
         "-9 223 372 036 854 775 808"},
    };
    // No table is loaded: choosing a language and grouping digits must work without one.
    Localization loc;
    for (const NumberCase& c : cases) {
        for (std::string_view lang : {"English", "Korean", "Japanese", "Chinese"}) {
            loc.SetLanguage(lang);
            EXPECT_EQ(loc.FormatNumber(c.value), c.english) << lang;
        }
        loc.SetLanguage("Russian");
        EXPECT_EQ(loc.FormatNumber(c.value), c.russian);
    }
}

TEST(LocalizationLoadTest, ComesFromTheLocalizationResource) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("pawvane_loc_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / "localization.csv") << kTable;
    Resources resources(dir);

    Localization loc;
    EXPECT_TRUE(loc.Load(resources));
    EXPECT_EQ(loc.Text("Map1"), "Forest");

    // The engine loads it on first use from its resources.
    Engine engine(EngineServices{.resources = &resources});
    // The engine has a table of its own, so this choice leaves `loc` in English.
    engine.localization().SetLanguage("Japanese");
    EXPECT_EQ(engine.localization().Text("Map1"), "森");

    // With the file gone, the same Resources must make Load fail. A new Localization is used
    // because `loc` already holds the texts.
    std::filesystem::remove_all(dir);
    WarningLog log;
    Localization missing;
    EXPECT_FALSE(missing.Load(resources));
    // An engine without resources still offers a table, in which a key reads as itself.
    Engine bare;
    EXPECT_EQ(bare.localization().Text("Map1"), "Map1");
}

} // namespace
} // namespace pawvane
