// The boot against a scripted backend and games service: every path from the boot decision to
// the lobby (or to the dialog it stops at), the version mark, the fallbacks and their bound, the
// nickname dialog, the story, the preload's hand-over, and replies that come after it.
#include "boot_fixture.h"
#include "data/ads_link.h"
#include "online/gpgs_manager.h"
#include "online/story_player.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/text_input.h"
#include "platform/ui/texture.h"
#include "ui_driver.h"

#include <cctype>
#include <functional>
#include <string_view>

#include <gmock/gmock.h>

namespace pawvane::testing {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;

// Runs the boot on scripted replies and compares three results: the exact requests sent, the
// screen the boot stops at and what is left in the preferences. The usual order is to script the
// backend, then change the profile, the device or single replies, then call Boot() and step
// frames, because the screens move on only as frames run. Tables of cases cover the sign-in paths,
// the version mark, the nickname dialog, late user records and the logo; single tests cover
// behaviour that needs its own steps. They share the fixture's scripted backend, preferences and
// fake device, so a reply changed after Boot() affects only later requests.
enum class Screen { Lobby, Story, NickDialog, UpdateNotice };

// "games service refuses, no name yet" -> "GamesServiceRefusesNoNameYet".
std::string TestName(std::string_view what) {
    std::string name;
    // Starts true so that the first letter is raised as well. A run such as ": " sets it twice but
    // still gives just one capital.
    bool upper = true;
    for (char c : what) {
        // The cast matters: isalnum and toupper have undefined behaviour for a negative char,
        // which a plain char can hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

// Turns a screen into words so that a failed comparison prints "the lobby" and not a bare enum
// number.
const char* NameOf(Screen s) {
    switch (s) {
    case Screen::Lobby:
        return "the lobby";
    case Screen::Story:
        return "the story";
    case Screen::NickDialog:
        return "the nickname dialog";
    case Screen::UpdateNotice:
        return "the update notice";
    }
    // Reached only by a value outside the enum. With no default in the switch, a compiler can warn
    // when a new Screen has no case.
    return "?";
}

// Breaks a circle: BootPath::given takes a BootPathTest&, while BootPathTest derives from a
// template over BootPath.
class BootPathTest;

// One row of the boot table. The request list is compared whole, so an extra, missing or reordered
// request fails the case.
struct BootPath {
    // Also becomes the test's name through TestName(), so two rows must still differ once spaces
    // and punctuation are dropped.
    const char* what;
    std::function<void(BootPathTest&)> given; // the profile, device and services before the boot
    std::vector<std::string> requests;        // every request the boot makes, in order
    Screen end;                               // where the boot is two seconds later
    std::string userServerId;                 // MyUserServerID afterwards
    std::string name;                         // MyName afterwards
};

// The set-up steps are free functions and lambdas, not members, so the protected fixture names
// they use have to be made public here.
class BootPathTest : public BootFixture, public ::testing::WithParamInterface<BootPath> {
public:
    // The fixture's helpers, for the cases' set-up.
    using BootFixture::device;
    using BootFixture::KnownPlayer;
    using BootFixture::prefs;
    using BootFixture::scripted;
    using BootFixture::scriptedGames;
    using BootFixture::ScriptWillingBackend;
    using BootFixture::StorySeen;

    // The lobby is asked first because the dialog checks need the boot scene. Story is the
    // remainder: it is returned whenever none of the other three holds.
    Screen Where() const {
        if (InLobby()) return Screen::Lobby;
        if (UpdateNoticeOpen()) return Screen::UpdateNotice;
        if (NickDialogOpen()) return Screen::NickDialog;
        return Screen::Story;
    }
};

// Taking the scripted reply away is how a refusal is made. It works only after
// ScriptWillingBackend(), which would otherwise put the reply back.
void ConnectRefused(BootPathTest& t) {
    t.scripted.accountReplies.erase("ConnectGamesService");
}
void RegistrationRefused(BootPathTest& t) {
    t.scripted.accountReplies.erase("Register");
}
void AuthenticationRefused(BootPathTest& t) {
    t.scripted.accountReplies.erase("Authenticate");
}
// Fails earlier than the three refusals above: the games service itself gives no player, so the
// boot sends no "ConnectGamesService".
void GamesSignInFails(BootPathTest& t) {
    t.scriptedGames.signInSucceeds = false;
}

// The willing backend is scripted before the row's own set-up, so that a row needs to state only
// what differs from a boot where everything succeeds.
TEST_P(BootPathTest, GoesItsWay) {
    const BootPath& path = GetParam();
    ScriptWillingBackend();
    path.given(*this);
    Boot();
    // This call also steps the two seconds, so it has to come before the checks of the screen and
    // the preferences below.
    EXPECT_EQ(BootRequests(2), path.requests);
    EXPECT_STREQ(NameOf(Where()), NameOf(path.end));
    EXPECT_EQ(prefs->GetString("MyUserServerID"), path.userServerId);
    EXPECT_EQ(prefs->GetString("MyName"), path.name);
    // Whatever the path, an account's password is this install's secret, never its user name.
    for (const SentAccount& a : scripted.accounts) {
        // A connect is proved by a one-time code and not by a password, so it has its own checks
        // and skips the password ones.
        if (a.kind == "ConnectGamesService") {
            EXPECT_EQ(a.code, "code-1") << "the games service's one-time code, not the player id";
            EXPECT_EQ(a.displayName, "Kit");
            EXPECT_TRUE(a.switchIfPossible);
            continue;
        }
        // Secret() is read after the boot, so this compares with the secret stored in the
        // preferences by then. Rows that send no account pass this loop without a check.
        EXPECT_EQ(a.password, Secret()) << a.kind;
        EXPECT_EQ(a.password.size(), 64u);
        EXPECT_NE(a.password, a.userName);
    }
}

// Has to equal the fake device's identifier: KnownPlayer() stores that identifier as
// MyUserServerID, and the rows expect this text back. It stands above the table because the rows
// build their strings from it during static initialization, which follows the order of definition.
const std::string kDevice = "test-device-0001";

// The last two fields tell the sign-ins apart. A connect sets the name but leaves MyUserServerID
// empty; a registration or authentication stores the user name it used, "player-7" or the
// device's.
const BootPath kBootPaths[] = {
    BootPath{"games service and connect sign in; story seen",
             [](BootPathTest& t) { t.StorySeen(); },
             {"ConnectGamesService code-1", "GetServerCheck", "GetUserData"},
             Screen::Lobby,
             "",
             "Kit"},
    BootPath{"first run after the connect: version mark written, record fetched twice, story",
             [](BootPathTest&) {},
             {"ConnectGamesService code-1", "GetServerCheck", "SetServerCheck", "GetUserData",
              "GetUserData"},
             Screen::Story,
             "",
             "Kit"},
    BootPath{"connect refused: an account of its own under the player id",
             [](BootPathTest& t) {
                 // With the connect refused, the boot registers the games service's player id. A
                 // new account is followed by no version check and no record fetch, so the list
                 // ends at "Register".
                 t.StorySeen();
                 ConnectRefused(t);
             },
             {"ConnectGamesService code-1", "Register player-7"},
             Screen::Lobby,
             "player-7",
             "Kit"},
    BootPath{"connect and registration refused: authentication under the player id",
             [](BootPathTest& t) {
                 // An authentication reaches an account that already exists, so here, unlike after
                 // a new registration, the version check and the record fetch follow.
                 t.StorySeen();
                 ConnectRefused(t);
                 RegistrationRefused(t);
             },
             {"ConnectGamesService code-1", "Register player-7", "Authenticate player-7",
              "GetServerCheck", "GetUserData"},
             Screen::Lobby,
             "player-7",
             "Kit"},
    BootPath{"every sign-in refused: on to the lobby without the backend",
             [](BootPathTest& t) {
                 // Three refusals in a row still end in the lobby. Nothing is stored, so both the
                 // account and the name stay empty.
                 t.StorySeen();
                 ConnectRefused(t);
                 RegistrationRefused(t);
                 AuthenticationRefused(t);
             },
             {"ConnectGamesService code-1", "Register player-7", "Authenticate player-7"},
             Screen::Lobby,
             "",
             ""},
    BootPath{"games service refuses, no name yet: nickname dialog",
             [](BootPathTest& t) { GamesSignInFails(t); },
             {},
             Screen::NickDialog,
             "",
             ""},
    BootPath{"games service refuses, name known: the stored account",
             [](BootPathTest& t) {
                 // KnownPlayer() stores "Mimi", but the row expects "Kit": the name in the
                 // backend's account reply replaces the local one.
                 t.StorySeen();
                 t.KnownPlayer();
                 GamesSignInFails(t);
             },
             {"Authenticate " + kDevice, "GetServerCheck", "GetUserData"},
             Screen::Lobby,
             kDevice,
             "Kit"},
    BootPath{"games service failed before: the stored account at once, the service besides",
             [](BootPathTest& t) {
                 // Both sign-ins go ahead, since the games service does work this time. Each
                 // brings its own version check and record fetch, which makes 2 x 3 = 6 requests,
                 // the stored account's first.
                 t.StorySeen();
                 t.KnownPlayer();
                 t.prefs->SetBool("GoogleServiceFail", true);
             },
             {"Authenticate " + kDevice, "GetServerCheck", "GetUserData",
              "ConnectGamesService code-1", "GetServerCheck", "GetUserData"},
             Screen::Lobby,
             kDevice,
             "Kit"},
    BootPath{"offline, name known: the preload at once",
             [](BootPathTest& t) {
                 // The story has not been seen, yet the boot goes straight to the lobby. With no
                 // backend reply to replace it, the name stays "Mimi".
                 t.KnownPlayer();
                 t.device.networkReachable = false;
             },
             {},
             Screen::Lobby,
             kDevice,
             "Mimi"},
    BootPath{"offline, no name: nickname dialog",
             [](BootPathTest& t) { t.device.networkReachable = false; },
             {},
             Screen::NickDialog,
             "",
             ""},
    BootPath{"development run, name known: version check and preload",
             [](BootPathTest& t) {
                 // No account request is made at all, so the name is not replaced by the backend's
                 // "Kit". The story is passed over here too.
                 t.KnownPlayer();
                 t.device.developmentRun = true;
             },
             {"GetServerCheck", "GetUserData"},
             Screen::Lobby,
             kDevice,
             "Mimi"},
    BootPath{"development run, no name: nickname dialog",
             [](BootPathTest& t) { t.device.developmentRun = true; },
             {},
             Screen::NickDialog,
             "",
             ""},
    BootPath{"user record fails: a registration under this device",
             [](BootPathTest& t) {
                 // Without a reply the record fetch fails, and the boot falls back to registering
                 // the device's identifier. That succeeds, so no further fetch is made.
                 t.StorySeen();
                 t.KnownPlayer();
                 GamesSignInFails(t);
                 t.scripted.replies.erase("GetUserData");
             },
             {"Authenticate " + kDevice, "GetServerCheck", "GetUserData", "Register " + kDevice},
             Screen::Lobby,
             kDevice,
             "Kit"},
    BootPath{"version check fails every time: the fallback is made once, not round and round",
             [](BootPathTest& t) {
                 // Traced: the authentication succeeds, the version check fails, the fallback
                 // registration is refused, the second authentication succeeds and its version
                 // check fails again. The fallback is already spent, so the boot goes on to the
                 // lobby after five requests; without that bound the last three would repeat for
                 // good.
                 t.StorySeen();
                 t.KnownPlayer();
                 GamesSignInFails(t);
                 RegistrationRefused(t);
                 t.scripted.replies.erase("GetServerCheck");
             },
             {"Authenticate " + kDevice, "GetServerCheck", "Register " + kDevice,
              "Authenticate " + kDevice, "GetServerCheck"},
             Screen::Lobby,
             kDevice,
             "Kit"},
    BootPath{"no games-service code: counts as a refused connect",
             [](BootPathTest& t) {
                 // The sign-in works but yields no code, so there is nothing to connect with. The
                 // requests are those of the refused connect without its first entry.
                 t.StorySeen();
                 t.scriptedGames.codeSucceeds = false;
             },
             {"Register player-7"},
             Screen::Lobby,
             "player-7",
             "Kit"},
};

INSTANTIATE_TEST_SUITE_P(Table, BootPathTest, ::testing::ValuesIn(kBootPaths),
                         [](const ::testing::TestParamInfo<BootPath>& p) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, and the rows are described in free text.
                             return TestName(p.param.what);
                         });

// [SECTION] the version mark --------------------------------------------------------------------

struct VersionCase {
    const char* what;
    EventReply reply;                   // to "GetServerCheck"
    std::vector<std::string> afterward; // the requests that follow it
    bool notice;                        // the update notice opens and the boot stops there
};

class VersionMarkTest : public BootFixture, public ::testing::WithParamInterface<VersionCase> {};

// The first request is the stored account's authentication and the second the version check; what
// comes after these two is the decision under test.
TEST_P(VersionMarkTest, DecidesWhetherTheProfileIsFetched) {
    const VersionCase& c = GetParam();
    ScriptWillingBackend();
    // Has to follow ScriptWillingBackend(), which fills the same key with our own mark.
    scripted.replies["GetServerCheck"] = c.reply;
    StorySeen();
    KnownPlayer();
    scriptedGames.signInSucceeds = false; // straight to the stored account
    Boot();
    const std::vector<std::string> requests = BootRequests(2);
    // Stops the test before requests[1] and begin() + 2 would reach past the end of a shorter
    // list.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1], "GetServerCheck");
    EXPECT_EQ(std::vector<std::string>(requests.begin() + 2, requests.end()), c.afterward);
    EXPECT_EQ(UpdateNoticeOpen(), c.notice);
    EXPECT_EQ(InLobby(), !c.notice) << "the preload had started: only the notice holds it";
    // In these cases the mark is stored only when it opens the notice. Our own mark and an empty
    // one leave the key without a value.
    EXPECT_EQ(prefs->GetString("ServerVersion_"), c.notice ? "v1.1.0" : "");
}

// Our own mark "v1.0.8" leads to the fetch and a different one to the notice. An empty mark does
// neither: no fetch, no notice, and the lobby opens. Where Server_Data is absent or not an object,
// the backend counts as unmarked, so the mark is written first and the record fetched after it.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionMarkTest,
    ::testing::Values(
        VersionCase{"OurMark", VersionReply("v1.0.8"), {"GetUserData"}, false},
        VersionCase{"AnotherMark", VersionReply("v1.1.0"), {}, true},
        VersionCase{"EmptyMark", VersionReply(""), {}, false},
        VersionCase{
            "NoServerData", {false, "", json::object()}, {"SetServerCheck", "GetUserData"}, false},
        VersionCase{"NoScriptData", {false, "", nullptr}, {"SetServerCheck", "GetUserData"}, false},
        VersionCase{"ServerDataNotAnObject",
                    {false, "", json{{"Server_Data", "v1.0.8"}}},
                    {"SetServerCheck", "GetUserData"},
                    false}),
    [](const ::testing::TestParamInfo<VersionCase>& p) { return std::string(p.param.what); });

TEST_F(BootFixture, TheUpdateNoticeLeadsToTheStore) {
    ScriptWillingBackend();
    scripted.replies["GetServerCheck"] = VersionReply("v1.1.0");
    StorySeen();
    KnownPlayer();
    scriptedGames.signInSucceeds = false;
    Boot();
    // IsOpen() holds only once the dialog has slid all the way in, so a few frames would not be
    // enough.
    StepSeconds(1);
    ASSERT_TRUE(UpdateNoticeOpen());
    UIDriver ui(*engine);
    ui.Click(*engine->Find("UpdateButton"));
    StepSeconds(1);
    EXPECT_TRUE(IsClosed(*boot().updateNotice));
    EXPECT_THAT(device.openedUrls, ElementsAre(std::string(DataManager::AppURL)));
    EXPECT_TRUE(InBoot()) << "the button only leads to the store";
    // While the marks differ the profile is not fetched, not even after the button.
    EXPECT_TRUE(scripted.SentWithKey("GetUserData").empty());
}

TEST_F(BootFixture, InADevelopmentRunTheUpdateNoticeLetsWorkGoOn) {
    ScriptWillingBackend();
    scripted.replies["GetServerCheck"] = VersionReply("v1.1.0");
    KnownPlayer();
    device.developmentRun = true;
    Boot();
    StepFrames(3); // the version reply arrives before the two preload ticks are over
    ASSERT_TRUE(InBoot());
    // Called directly, with no wait for the dialog to slide in: waiting would let the preload
    // finish and the boot scene go away.
    boot().updateNotice->UpdateBtnClick();
    StepSeconds(1);
    // The fetch comes from the button. Outside a development run the same button sends none, as
    // the test above checks.
    EXPECT_EQ(scripted.SentWithKey("GetUserData").size(), 1u);
    EXPECT_EQ(device.openedUrls.size(), 1u);
    EXPECT_TRUE(InLobby());
}

// [SECTION] the nickname dialog ------------------------------------------------------------------

class NickDialogTest : public BootFixture {
protected:
    // A fresh install without a network: the boot opens the nickname dialog.
    void OpenDialog() {
        ScriptWillingBackend();
        // No network and no stored name is the combination that leads to the dialog without a
        // single request, which lets the tests check that nothing was sent.
        device.networkReachable = false;
        Boot();
        StepSeconds(1);
        ASSERT_TRUE(NickDialogOpen());
        // Drops whatever played during the boot, so that the sounds checked later come from the
        // player's own steps.
        systems->audio.ClearLog();
    }
    // Types like a player: a tap on the field, the text, a tap on the confirm button.
    void TypeAndConfirm(const std::string& nick) {
        UIDriver ui(*engine);
        ui.Click(*engine->Find("NickInput"));
        systems->ui.TypeText(nick);
        ui.Click(*engine->Find("ConfirmButton"));
        StepSeconds(1);
    }
};

TEST_F(NickDialogTest, AnEmptyNicknameKeepsTheDialogOpenWithTheButtonSound) {
    OpenDialog();
    TypeAndConfirm("");
    // An exact list: the confirm button sounds once, and the tap on the field adds nothing.
    EXPECT_THAT(systems->audio.OneShotsPlayed(), ElementsAre("tap_button"));
    EXPECT_TRUE(NickDialogOpen());
    EXPECT_TRUE(scripted.requests.empty());
}

TEST_F(NickDialogTest, ANicknameRegistersThisDeviceAndTheBootGoesOn) {
    OpenDialog();
    device.networkReachable = true; // the network came back while the player typed
    TypeAndConfirm("Mimi");
    // Contains and not an exact list, since the boot goes on from here and may play more.
    EXPECT_THAT(systems->audio.OneShotsPlayed(), Contains("tap_button"));
    EXPECT_TRUE(IsClosed(*boot().nickPup));
    // Stops the test before accounts[0] is read from an empty list.
    ASSERT_FALSE(scripted.accounts.empty());
    const SentAccount& r = scripted.accounts[0];
    EXPECT_EQ(r.kind, "Register");
    EXPECT_EQ(r.displayName, "Mimi");
    EXPECT_EQ(r.userName, device.identifier) << "the device's account, not the nickname";
    EXPECT_EQ(r.password, Secret());
    EXPECT_EQ(prefs->GetString("MyUserServerID"), device.identifier);
    EXPECT_EQ(prefs->GetString("MyName"), "Kit") << "as the backend keeps it";
    EXPECT_TRUE(StoryShown()) << "a first run";
}

// The keyboard alone: the arrows reach the field, typing goes in, Escape only ends the typing
// (the dialog is never closed by the back key), Return confirms.
TEST_F(NickDialogTest, TheKeyboardAloneReachesTheFieldTypesAndConfirms) {
    OpenDialog();
    const UIInputSystem& input = systems->ui;
    // Gives "none" when nothing has the focus, so a failed comparison prints a name and no null
    // pointer is followed.
    auto focused = [&input] { return input.focused() ? input.focused()->name : "none"; };
    Key(KeyCode::UpArrow);
    EXPECT_EQ(focused(), "ConfirmButton") << "the first arrow: the dialog's default button";
    Key(KeyCode::UpArrow);
    ASSERT_EQ(focused(), "NickInput");
    // No Return is needed first: reaching the field with the arrows already selects it for typing.
    systems->ui.TypeText("Mi");
    EXPECT_EQ(boot().nickPup->NickData->value(), "Mi");
    EXPECT_EQ(input.selectedInput(), boot().nickPup->NickData);

    // Ends only the selection. The "Mi" typed so far stays in the field, as the later "Mimi"
    // shows.
    Key(KeyCode::Escape);
    EXPECT_EQ(input.selectedInput(), nullptr) << "the typing ends";
    EXPECT_TRUE(NickDialogOpen()) << "the back key never closes the dialog";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(focused(), "ConfirmButton") << "the arrows are back";
    Key(KeyCode::UpArrow);
    // Return depends on the state of the field: when it is focused but not typed in, it starts the
    // typing; while typing, it confirms.
    Key(KeyCode::Return); // on the field: typing again
    systems->ui.TypeText("mi");
    // The second text is appended to the first: "Mi" and "mi" give "Mimi".
    EXPECT_EQ(boot().nickPup->NickData->value(), "Mimi");

    Key(KeyCode::Return);
    StepSeconds(1);
    EXPECT_TRUE(IsClosed(*boot().nickPup));
    ASSERT_FALSE(scripted.accounts.empty());
    EXPECT_EQ(scripted.accounts[0].displayName, "Mimi");
}

// One state of the device at the moment the name is confirmed. Both outcomes may be false, but no
// row has both true.
struct NickConfirmCase {
    const char* what;
    bool developmentRun;
    bool gamesSignedIn;
    bool reachable;
    bool registers;
    bool preloads;
};

class NickConfirmTest : public BootFixture,
                        public ::testing::WithParamInterface<NickConfirmCase> {};

TEST_P(NickConfirmTest, RegistersOrPreloadsOrSendsNothing) {
    const NickConfirmCase& c = GetParam();
    scriptedGames.signInSucceeds = false;
    Boot();
    // Set after Boot() on purpose: these values should steer the confirmation and not the path the
    // boot took to get here.
    device.developmentRun = c.developmentRun;
    device.networkReachable = c.reachable;
    GPGSManager::instance->isLogin = c.gamesSignedIn;
    // Forgets what the boot itself sent, so that the comparison below sees only the confirmation's
    // requests.
    scripted.requests.clear();
    boot().nickPup->CallPupTPTS();
    boot().nickPup->NickData->SetValue("Mimi");
    boot().nickPup->SetNickNameAndGameStart();
    // Compares the outcome of the equality with the expected flag, so this line alone would accept
    // some other request where registers is false.
    EXPECT_EQ(scripted.requests == std::vector<std::string>{"Register " + device.identifier},
              c.registers);
    // Closes that gap: a case that does not register must send nothing whatever.
    EXPECT_TRUE(c.registers || scripted.requests.empty());
    EXPECT_EQ(boot().preloadStarted(), c.preloads);
    // No frame has run since the confirmation, so the dialog cannot have closed yet; the direction
    // of its slide already tells that it is closing.
    EXPECT_LT(boot().nickPup->myTp->direction(), 0) << "it closes in every case";
}

// A player who is not signed in registers, and so does a development run although signed in. A
// signed-in player without a network gets the preload at once; with a network, the confirmation
// neither sends nor preloads.
INSTANTIATE_TEST_SUITE_P(
    Table, NickConfirmTest,
    ::testing::Values(NickConfirmCase{"NotSignedIn", false, false, true, true, false},
                      NickConfirmCase{"DevelopmentRun", true, true, true, true, false},
                      NickConfirmCase{"SignedInOffline", false, true, false, false, true},
                      NickConfirmCase{"SignedInOnline", false, true, true, false, false}),
    [](const ::testing::TestParamInfo<NickConfirmCase>& p) { return std::string(p.param.what); });

// [SECTION] the story and the preload ------------------------------------------------------------

class StoryTest : public BootFixture {
protected:
    // A first run that signs in: the story shows.
    void ShowStory() {
        // No story flag is set and the sign-in succeeds, which is the first-run path of the boot
        // table.
        ScriptWillingBackend();
        Boot();
        StepSeconds(0.5);
        ASSERT_TRUE(StoryShown());
    }
    // Usable only while the boot scene exists, since it goes through boot().
    GameObject& StoryView() const { return *boot().PreStory; }
    // Frames until the boot has left for the lobby, at most `seconds` of them.
    int FramesToLobby(double seconds) {
        // Counts rendered frames and not game time, so a faster time scale shows up as a smaller
        // number.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (InLobby()) return f;
            StepFrames(1);
        }
        // A timeout gives -1 because 0 means the lobby was already there; callers compare with 0
        // to tell the two apart.
        return -1;
    }
};

TEST_F(StoryTest, PlaysItsPanelsInTurnAndItsEndStartsThePreload) {
    ShowStory();
    auto* player = StoryView().GetComponent<StoryPlayer>();
    ASSERT_NE(player, nullptr);
    std::vector<int> seen;
    // The limit is 20 s at 60 frames a second, well above the story's four panels of 3 s. InBoot()
    // is checked before each pass because the player belongs to the boot scene and must not be
    // read once that is gone.
    for (int f = 0; f < 60 * 20 && InBoot(); ++f) {
        // Notes a panel only when it changes, so {0, 1, 2, 3} also proves that no panel was
        // skipped or came back.
        if (seen.empty() || seen.back() != player->currentPanel())
            seen.push_back(player->currentPanel());
        StepFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(InLobby());
    EXPECT_TRUE(prefs->GetBool("ViewRunStory"));
}

TEST_F(StoryTest, HoldingTheViewPlaysItFasterAndLettingGoSlowsItAgain) {
    ShowStory();
    UIDriver ui(*engine);
    ui.Press(StoryView());
    EXPECT_EQ(engine->time.timeScale, 4);
    ui.Release();
    EXPECT_EQ(engine->time.timeScale, 1);

    // Pressed and not released, so that the story ends while the view is still held.
    ui.Press(StoryView());
    const int held = FramesToLobby(20);
    EXPECT_GT(held, 0);
    // Four panels of 3 s are 12 s, or 3 s at four times the pace: 180 frames, which leaves 60 for
    // the preload. At the normal pace the panels alone would take 720.
    EXPECT_LT(held, 60 * 4) << "four panels of 3 s at four times the pace";
    EXPECT_EQ(engine->time.timeScale, 1) << "the story's end resets the pace although still held";
}

TEST_F(StoryTest, TheSkipButtonEndsItAtOnce) {
    ShowStory();
    UIDriver ui(*engine);
    ui.Click(*engine->Find("SkipButton"));
    EXPECT_FALSE(StoryShown());
    EXPECT_TRUE(boot().preloadStarted());
    // Any count from 0 up will do; only the -1 of a timeout fails.
    EXPECT_GE(FramesToLobby(1), 0);
}

// Stands in for the ads and analytics link, keeping the event names and doing nothing for the
// other calls.
class RecordingAnalytics : public AdsLink {
public:
    std::vector<std::string> events;
    void RegisterOfferWallCallbacks() override {}
    void initAds() override {}
    void setAnalyticsEvent(const std::string& pName, const std::string&) override {
        events.push_back(pName);
    }
};

TEST_F(BootFixture, ThePreloadHandsOverAfterTwoTicksOnceHoweverOftenItIsAsked) {
    // Declared before the link that refers to it, so it is destroyed after that link. Both come
    // before Boot(), so that an event sent early is recorded too.
    RecordingAnalytics analytics;
    ScopedLink<AdsLink> linked(analytics);
    StorySeen();
    KnownPlayer();
    device.networkReachable = false;
    Boot(); // offline with a name: the preload starts at once, with no backend reply at all
    ASSERT_TRUE(boot().preloadStarted());
    const ProgressBar& bar = *boot().preloadBar;
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_EQ(bar.value(), 0);
    boot().CallPreLoad(); // asked again, as two sign-in replies would
    StepSeconds(0.1);
    EXPECT_EQ(bar.value(), 1) << "the first tick fills the bar: the progress was completed";
    EXPECT_TRUE(InBoot());
    boot().CallPreLoad();
    StepSeconds(0.1);
    // Accepts both states because the switch is first asked for and then made, and the step may
    // end on either side of it.
    EXPECT_TRUE(engine->sceneSwitchPending() || InLobby());
    StepSeconds(1);
    EXPECT_TRUE(InLobby());
    EXPECT_FALSE(dm().isDatalistEmpty()) << "the lists are loaded on the way";
    // One event for three starts of the preload: the boot's own and the two extra calls.
    EXPECT_THAT(analytics.events, ElementsAre("UserLogin"));
}

// [SECTION] restores and late replies ------------------------------------------------------------

TEST_F(BootFixture, ARestoreDuringTheStoryReachesTheLobbyWithTheBackendsProfile) {
    ScriptWillingBackend();
    // Holds only a level and a gold amount; the other fields of the record are left out.
    scripted.replies["GetUserData"] = {false, "",
                                       json{{"User_Data", {{"Level", 7}, {"Gold", 300}}}}};
    // The lists are told apart by position: the first two entries are null and the third holds the
    // keys as JSON text, {3, 1, 0, 2}.
    scripted.replies["GetUserDataListAll"] = {
        false, "",
        json{
            {"SData", {nullptr, nullptr, R"({"key_0":"3","key_1":"1","key_2":"0","key_3":"2"})"}}}};
    Boot();
    StepSeconds(1);
    ASSERT_TRUE(StoryShown());
    EXPECT_TRUE(prefs->GetBool("LobbyTuto")) << "a restored player skips the tutorials";
    EXPECT_TRUE(prefs->GetBool("InagmeTuto"));
    EXPECT_FALSE(dm().isServerEmpty);
    // Leaves the story early; the restored profile has to survive the hand-over to the lobby.
    boot().CallPreLoad();
    StepSeconds(1);
    ASSERT_TRUE(InLobby());
    EXPECT_EQ(dm().MyLevel(), 7);
    EXPECT_EQ(dm().MyGold(), 300);
    // The backend's keys, and the free key of the first day on this device.
    EXPECT_EQ(List(DataListType::haveKeyList), (std::vector<int>{4, 1, 0, 2}));
    // The backend sent nothing for this list, yet it has its full length in the lobby.
    EXPECT_EQ(List(DataListType::catState).size(), 16u);
}

TEST_F(BootFixture, AnEarlierTutorialIsNotMarkedDoneByARestore) {
    ScriptWillingBackend();
    // Stored as false, which differs from not being stored: the existing key is what tells that
    // this player has met the tutorial.
    prefs->SetBool("LobbyTuto", false);
    scripted.replies["GetUserData"] = {false, "", json{{"User_Data", {{"Level", 7}}}}};
    scripted.replies["GetUserDataListAll"] = {false, "", json{{"SData", json::array()}}};
    Boot();
    StepSeconds(1);
    EXPECT_FALSE(prefs->GetBool("LobbyTuto"));
    // The restore did not write the second tutorial's key either, so the one existing key holds
    // back both marks.
    EXPECT_FALSE(prefs->HasKey("InagmeTuto"));
    EXPECT_FALSE(dm().isServerEmpty);
}

// A first run whose version checks answer late: the lobby opens, and its day check grants the
// free key and picks the package of the day, before the boot has fetched the user record. The
// backend keeps the record as a server does: what it held before, overwritten by every
// "SetUserData" that reached it. Whatever the order, only a record the backend held before this
// device wrote is a profile to restore.
struct LateRecordCase {
    const char* what;
    json before; // the backend's user record before this device wrote; null: none
    // The held version replies, released in turn, each after the record was brought up to date.
    std::vector<std::vector<std::string>> releases;
    bool restored;
};

class LateRecordTest : public BootFixture, public ::testing::WithParamInterface<LateRecordCase> {
protected:
    // The backend's user record now, as its "GetUserData" reply.
    EventReply Record() const {
        const LateRecordCase& c = GetParam();
        // Starts from the earlier record and lays the uploads over it in the order sent, so the
        // last one wins.
        json record = c.before.is_null() ? json::object() : c.before;
        for (const SentEvent* e : scripted.SentWithKey("SetUserData")) {
            record["Level"] = std::stoi(e->Text("Level"));
            record["Gold"] = std::stoi(e->Text("Gold"));
            // The upload and the record name this field differently, "curLevelExp" and "LExp". The
            // uploaded values are texts and are turned into numbers here.
            record["LExp"] = std::stoi(e->Text("curLevelExp"));
            record["Jewel"] = std::stoi(e->Text("Jewel"));
            record["MapNum"] = std::stoi(e->Text("MapNum"));
            record["PackageItemID"] = std::stoi(e->Text("PackageItemID"));
        }
        // With no earlier record and no upload, the reply has no User_Data at all, as for an
        // account the backend knows nothing of.
        if (record.empty()) return {false, "", json::object()};
        return {false, "", json{{"User_Data", record}}};
    }
};

TEST_P(LateRecordTest, TakesOnlyTheBackendsEarlierRecordForAProfile) {
    const LateRecordCase& c = GetParam();
    ScriptWillingBackend();
    // The uploads need a reply that succeeds, or the check further down that no local change is
    // left unsent could not hold.
    for (const char* upload : {"SetUserData", "SetUserDataListAll", "SetHaveKeyList"})
        scripted.replies[upload] = {false, "", json::object()};
    scripted.replies["GetUserDataListAll"] = {false, "", json{{"SData", json::array()}}};
    // Set before Boot(), so that the version replies wait for Release() while the player is
    // already on the way to the lobby.
    scripted.held = {"GetServerCheck", "SetServerCheck"};
    Boot();
    StepSeconds(0.5);
    ASSERT_TRUE(StoryShown());
    boot().CallPreLoad();
    StepSeconds(1);
    ASSERT_TRUE(InLobby());
    ASSERT_EQ(List(DataListType::haveKeyList)[0], 1) << "the day check granted the free key";
    for (const std::vector<std::string>& release : c.releases) {
        // Brought up to date before the release, because the released reply sets off the fetch
        // that this record answers. Uploads made during the previous step are therefore in it.
        scripted.replies["GetUserData"] = Record();
        for (const std::string& key : release)
            scripted.Release(key);
        StepSeconds(1);
    }
    const std::vector<const SentEvent*> records = scripted.SentWithKey("SetUserData");
    ASSERT_FALSE(records.empty()) << "the profile reached the backend";
    EXPECT_FALSE(dm().UnsentLocalChanges());
    EXPECT_FALSE(dm().isServerEmpty);
    if (c.restored) {
        EXPECT_TRUE(prefs->GetBool("InagmeTuto")) << "a restored player skips the tutorials";
        EXPECT_EQ(dm().MyLevel(), 7);
        EXPECT_EQ(dm().MyGold(), 300);
        // Looks at all the uploads and not just the last: a single early one with a fresh level
        // would already have destroyed the backend's profile.
        for (const SentEvent* e : records)
            EXPECT_EQ(e->Text("Level"), "7") << "a fresh profile never overwrote the backend's";
    } else {
        EXPECT_FALSE(prefs->HasKey("InagmeTuto")) << "a new player keeps the run's tutorial";
        // The lists are asked for only when there is a profile to restore, so their absence shows
        // that the device's own record was not taken for one.
        EXPECT_THAT(scripted.requests, ::testing::Not(Contains("GetUserDataListAll")));
        EXPECT_EQ(records.back()->Text("PackageItemID"), std::to_string(dm().curPackageItemID()));
    }
}

// The second case is the delicate one: its first fetch finds no record, while the second can read
// back what this device has uploaded in between. The third has the same releases but a record from
// before, which must win.
INSTANTIATE_TEST_SUITE_P(Table, LateRecordTest,
                         ::testing::Values(LateRecordCase{"NewPlayerBothChecksLate",
                                                          nullptr,
                                                          {{"GetServerCheck", "SetServerCheck"}},
                                                          false},
                                           LateRecordCase{"NewPlayerSecondCheckAfterTheFirstFetch",
                                                          nullptr,
                                                          {{"GetServerCheck"}, {"SetServerCheck"}},
                                                          false},
                                           LateRecordCase{"AnotherDevicesProfile",
                                                          json{{"Level", 7}, {"Gold", 300}},
                                                          {{"GetServerCheck"}, {"SetServerCheck"}},
                                                          true}),
                         [](const ::testing::TestParamInfo<LateRecordCase>& p) {
                             return std::string(p.param.what);
                         });

TEST_F(BootFixture, RepliesAfterTheHandOverFindNoBootSceneAndDoNoHarm) {
    ScriptWillingBackend();
    StorySeen();
    KnownPlayer();
    // Offline with a known name is the shortest way to the lobby and leaves no boot request open.
    device.networkReachable = false;
    Boot();
    StepSeconds(1);
    ASSERT_TRUE(InLobby());
    device.networkReachable = true;
    scripted.replies["GetServerCheck"] = VersionReply("v1.1.0");
    server().GetServerVersion(); // would open the update notice
    prefs->SetString("MyName", "");
    scripted.replies.erase("GetUserData");
    server().GetUserData();  // would open the nickname dialog
    server().CallPreStory(); // would start the preload
    StepSeconds(1);
    EXPECT_TRUE(InLobby());
    // Shows that the late version reply was really handled, so the missing notice is not due to a
    // lost reply.
    EXPECT_EQ(prefs->GetString("ServerVersion_"), "v1.1.0");
    EXPECT_EQ(engine->Find("NickSettingPup"), nullptr);
}

// [SECTION] the logo and the language ------------------------------------------------------------

struct LogoCase {
    const char* what;
    std::string system;
    std::string stored; // "" leaves "Language" unset
    const char* logo;
    const char* language;
};

class LogoTest : public BootFixture, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoTest, ShowsTheLogoOfTheLanguage) {
    const LogoCase& c = GetParam();
    device.language = c.system;
    // An empty text in the row means that no language was chosen, so the key has to stay absent
    // and not be stored as "".
    if (!c.stored.empty()) prefs->SetString("Language", c.stored);
    device.networkReachable = false;
    Boot();
    const GameObject* logo = engine->Find(c.logo);
    ASSERT_NE(logo, nullptr) << c.logo << " shown";
    EXPECT_EQ(logo->GetComponent<Texture>()->textureName, c.logo);
    // Looks for the other logo, which must not be there. The std::string makes this a comparison
    // of the text; two char pointers would compare addresses.
    EXPECT_EQ(engine->Find(c.logo == std::string("Logo_Korean") ? "Logo_Global" : "Logo_Korean"),
              nullptr);
    EXPECT_EQ(engine->localization().language(), c.language);
}

// The language comes from the stored choice where there is one, but the Korean logo needs more
// than that: an English device set to Korean still shows the global one, and so does a Korean
// device set to English.
INSTANTIATE_TEST_SUITE_P(
    Table, LogoTest,
    ::testing::Values(
        LogoCase{"KoreanDevice", "Korean", "", "Logo_Korean", "Korean"},
        LogoCase{"KoreanDeviceEnglishChosen", "Korean", "English", "Logo_Global", "English"},
        LogoCase{"EnglishDeviceKoreanChosen", "English", "Korean", "Logo_Global", "Korean"},
        LogoCase{"JapaneseDevice", "Japanese", "Japanese", "Logo_Global", "Japanese"}),
    [](const ::testing::TestParamInfo<LogoCase>& p) { return std::string(p.param.what); });

TEST_F(BootFixture, AFailedGamesSignInIsRemembered) {
    scriptedGames.signInSucceeds = false;
    Boot();
    StepSeconds(0.5);
    // This is the flag that sends a later boot straight to the stored account, as in the "failed
    // before" row of the boot table.
    EXPECT_TRUE(prefs->GetBool("GoogleServiceFail"));
    EXPECT_FALSE(GPGSManager::instance->isLogin);
    EXPECT_FALSE(boot().LoadingTxt->gameObject().activeSelf())
        << "the nickname dialog hides the caption";
}

} // namespace
} // namespace pawvane::testing
