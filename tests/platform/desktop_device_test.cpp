#include "log_capture.h"
#include "platform/desktop_device.h"
#include "temp_dir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using pawvane::testing::LogCapture;
using pawvane::testing::ReadFileBytes;
using pawvane::testing::TempDir;

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        // Just the first Set of a name saves the old value. A test may set one name several times,
        // and saving again would record the test's own value as the one to restore.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // An empty optional means the variable did not exist, which differs from existing with
            // empty text. The text is copied because a later setenv may invalidate the pointer
            // from getenv.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Restoring in the destructor also covers a test that a failed ASSERT leaves early.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DesktopDevice, IdentifierIsMadeOnceAndKept) {
    TempDir dir;
    // The two flags are development run and network reachable, in that order.
    DesktopDevice first(dir.path(), false, true);
    const std::string id = first.UniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(first.UniqueIdentifier(), id);
    EXPECT_EQ(DesktopDevice(dir.path(), false, true).UniqueIdentifier(), id); // a later run

    struct stat st {};
    ASSERT_EQ(::stat((dir / "device-id").c_str(), &st), 0);
    // The mask drops the file type bits; 0600 lets the owner read and write and gives group and
    // others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    TempDir other;
    // Another folder on the same machine gives another identifier, so it is not derived from the
    // machine or the user.
    EXPECT_NE(DesktopDevice(other.path(), false, true).UniqueIdentifier(), id);
}

TEST(DesktopDevice, DamagedIdentifierFileIsReplaced) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the bad text is in the file
    // before the device looks for it.
    std::ofstream(dir / "device-id") << "not-an-identifier\n";
    const std::string id = DesktopDevice(dir.path(), false, true).UniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(ReadFileBytes(dir / "device-id"), id + "\n");
    EXPECT_EQ(DesktopDevice(dir.path(), false, true).UniqueIdentifier(), id);
}

TEST(DesktopDevice, ReportsItsFlags) {
    TempDir dir;
    const DesktopDevice dev(dir.path(), true, false);
    EXPECT_TRUE(dev.IsDevelopmentRun());
    EXPECT_FALSE(dev.IsNetworkReachable());
    const DesktopDevice play(dir.path(), false, true);
    EXPECT_FALSE(play.IsDevelopmentRun());
    EXPECT_TRUE(play.IsNetworkReachable());
}

TEST(DesktopDevice, LanguageComesFromTheLocaleEnvironment) {
    // Country, encoding and @ modifier play no part in the result, nor does letter case. C and
    // POSIX name no language, and unlisted codes such as xx also give Unknown.
    const std::vector<std::pair<const char*, const char*>> locales{
        {"ko_KR.UTF-8", "Korean"},   {"en_US.UTF-8", "English"},
        {"ja_JP.eucJP", "Japanese"}, {"zh_CN.GB18030", "Chinese"},
        {"zh_TW", "Chinese"},        {"ru_RU.KOI8-R", "Russian"},
        {"de_DE@euro", "German"},    {"fr", "French"},
        {"EN_gb", "English"},        {"C", "Unknown"},
        {"POSIX", "Unknown"},        {"C.UTF-8", "Unknown"},
        {"xx_YY", "Unknown"},        {"", "Unknown"}};
    for (const auto& [locale, language] : locales)
        EXPECT_EQ(DesktopDevice::LanguageOfLocale(locale), language) << locale;

    TempDir dir;
    const DesktopDevice device(dir.path(), false, true);
    ScopedEnv env;
    // All three are cleared first so that the host's own locale can't decide the result. They are
    // then set from weakest to strongest, LANG, LC_MESSAGES and LC_ALL, and each new one must win
    // over those already set.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(device.SystemLanguage(), "Unknown");
    env.Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(device.SystemLanguage(), "Russian");
    env.Set("LC_MESSAGES", "ja_JP.UTF-8");
    EXPECT_EQ(device.SystemLanguage(), "Japanese");
    env.Set("LC_ALL", "ko_KR.UTF-8");
    EXPECT_EQ(device.SystemLanguage(), "Korean");
    env.Set("LC_ALL", ""); // empty counts as unset
    EXPECT_EQ(device.SystemLanguage(), "Japanese");
}

TEST(DesktopDevice, OnlyPlainHttpLinksAreOpened) {
    // A link needs http or https in any letter case, two slashes and a host, with no spaces,
    // control characters or bytes beyond ASCII. The last entry is 9,014 characters long and fails
    // on length alone. The entry with a zero byte passes its length of 10, as the string would
    // otherwise end at that byte.
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://example.test/page?a=1&b=2#top", true},
        {"http://example.test", true},
        {"HTTPS://EXAMPLE.TEST/", true},
        {"https://x.test/$(touch${IFS}pwned);`id`|cat", true}, // harmless: never reaches a shell
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.test/", false},
        {"mailto:someone@example.test", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http:example.test", false},
        {" https://example.test", false},
        {"-https://example.test", false},
        {"http://x\n", false},
        {"http://x\r\nX-Injected: 1", false},
        {std::string("http://x\0y", 10), false},
        {"http://x\ty", false},
        {"http://x y", false},
        {"http://x\x7f", false},
        {"http://ex\xc3\xa4mple.test", false},
        {"http://x.test/" + std::string(9000, 'a'), false},
    };
    for (const auto& [url, openable] : cases)
        EXPECT_EQ(DesktopDevice::IsOpenableUrl(url), openable) << '"' << url << '"';
}

TEST(DesktopDevice, WithoutADisplayLinksAreOnlyLoggedAndRefusalsSaySo) {
    TempDir dir;
    DesktopDevice device(dir.path(), false, true);
    ScopedEnv env;
    // Both display variables must be absent: with either one set, the device could try to start an
    // opener.
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("PATH", dir.path().c_str()); // no opener to be found, should one be tried
    LogCapture log;
    device.OpenURL("https://example.test/help");
    device.OpenURL("javascript:alert(1)");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("https://example.test/help"), std::string::npos)
        << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("refused"), std::string::npos) << log.lines()[1];
    EXPECT_EQ(log.lines()[1].find("javascript"), std::string::npos) << "refused text is not echoed";
}

// With a display, the link reaches the opener as one argument, exactly, and no shell runs it.
TEST(DesktopDevice, OpenerGetsTheLinkAsOneArgument) {
    TempDir dir;
    const std::filesystem::path out = dir / "opened";
    {
        // The inner block closes the stream, so the whole script is on disk before it is made
        // executable and run.
        std::ofstream script(dir / "xdg-open");
        // The script records its argument count and first argument. It writes to a .part file and
        // renames it, so the loop waiting for the final name can't read a half-written result.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$PAWVANE_TEST_OUT.part\"\n"
               << "mv \"$PAWVANE_TEST_OUT.part\" \"$PAWVANE_TEST_OUT\"\n";
    }
    ::chmod((dir / "xdg-open").c_str(), 0700);
    ScopedEnv env;
    env.Set("DISPLAY", ":99");
    // The temporary folder comes first so that this script is found before an installed xdg-open;
    // the system folders stay because the script calls mv.
    env.Set("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str());
    env.Set("PAWVANE_TEST_OUT", out.c_str());

    // A shell would run the touch commands in this link and leave a file named pwned. ${IFS}
    // stands in for the space, which a link may not contain.
    const std::string url = "https://x.test/a?b=$(touch${IFS}pwned)&c=;touch${IFS}pwned";
    DesktopDevice(dir.path(), false, true).OpenURL(url);
    // The script may still be running when OpenURL returns, so this waits up to 500 * 10 ms = 5 s
    // for its file.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFileBytes(out), "1|" + url);
    // A file made by a shell would appear in its working folder, so both the test's current folder
    // and the temporary one are checked.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

TEST(DesktopDevice, MissingOpenerIsLogged) {
    TempDir dir;
    ScopedEnv env;
    env.Set("DISPLAY", ":99");
    // The search path holds just an empty folder, so the opener can't be found even where one is
    // installed.
    env.Set("PATH", dir.path().c_str());
    LogCapture log;
    DesktopDevice(dir.path(), false, true).OpenURL("https://example.test/");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("xdg-open"), std::string::npos) << log.lines()[0];
}

} // namespace
} // namespace pawvane
