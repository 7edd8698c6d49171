// Best scores the server replays before it takes them: a genuine run's score is ranked and
// marked verified; a forged, edited, foreign, truncated or other build's journal is refused, as
// is one beyond the replay limits, and a full replay pool answers busy while the rest of the
// server keeps answering. The journals are made here with the game's own replay (the claim a
// journal records is what its replay makes), so they follow whatever the tables are today.
#include "backend_fixture.h"
#include "journal/journal_codec.h"
#include "journal/run_replay.h"
#include "platform/base64.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <unistd.h>

namespace pawvane::server::testing {
namespace {

using json = nlohmann::json;

// Swipes left and right by the arrow keys, one every two seconds, so the run holds input whose
// change changes the run.
void AddSwipes(RunJournal& j) {
    for (uint32_t frame = 60, n = 0; frame < j.FrameCount(); frame += 120, ++n) {
        JournalEvent e;
        e.input.kind = InputEventKind::Key;
        e.input.key = n % 2 == 0 ? KeyCode::LeftArrow : KeyCode::RightArrow;
        for (bool down : {true, false}) {
            e.frame = frame + (down ? 0 : 2);
            e.input.down = down;
            j.events.push_back(e);
        }
    }
}

// Records as its claim what the journal's replay makes, as the game does while it plays.
void Claim(RunJournal& j) {
    const ReplayOutcome o = ReplayJournal(j, ReplayLimits{});
    ASSERT_TRUE(o.ok()) << o.refusal;
    ASSERT_TRUE(o.finished) << "the run must reach its result within the journal";
    j.claim = {o.score, o.gold, o.keys, o.gameSeconds, o.stateHash};
}

// A run of `playerId`'s with the first cat at level 1 in the Forest, played to its result.
RunJournal OwnRun(const std::string& playerId) {
    RunJournal j;
    j.profile.playerId = playerId;
    j.profile.relay = {0, -1, -1, -1};
    j.profile.catLevels = {1};
    j.profile.map = 1000;
    j.clock.random = {11, 22, 33, 44};
    const Resources assets(Resources::DefaultAssetsDir(), Resources::DefaultGeneratedDir());
    for (const char* table : kJournalTables)
        j.files.push_back({table, FileTextHash(assets.LoadText(table).value_or("")), true});
    for (int i = 0; i < 150 * 60; ++i)
        j.AddFrame(1.0 / 60);
    AddSwipes(j);
    Claim(j);
    return j;
}

// The score event a game sends for a run: its claim and its journal.
json ScoreOf(const RunJournal& j) {
    return {{"Score", j.claim.score},
            {"Gold", j.claim.gold},
            {"Keys", j.claim.keys},
            {"Level", 3},
            {"Journal", ToBase64(Encode(j))}};
}

// The journal in format version 1, as a build before the controls were journaled sent it: the
// version 2 bytes without the controls section, which starts where a journal of other controls
// first differs.
std::vector<uint8_t> EncodeAsVersionOne(const RunJournal& j) {
    std::vector<uint8_t> bytes = Encode(j);
    RunJournal other = j;
    other.controls.swipeDistance = j.controls.swipeDistance == 40 ? 60 : 40;
    const std::vector<uint8_t> otherBytes = Encode(other);
    const auto at = std::mismatch(bytes.begin(), bytes.end(), otherBytes.begin()).first;
    bytes.erase(at, at + 4); // four one-byte fields: distance, dead zone, size, hand
    bytes[4] = 1;
    bytes.resize(bytes.size() - 8);
    const uint64_t sum = Fnv1a64(bytes);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    return bytes;
}

// A stand-in for the replay worker: a shell script doing `body` whatever it is asked.
class FakeWorker {
public:
    explicit FakeWorker(const std::string& body)
        : path_(
              std::filesystem::temp_directory_path() /
              ("pawvane-fake-worker-" + std::to_string(getpid()) + "-" + std::to_string(next_++))) {
        std::ofstream(path_) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~FakeWorker() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
};

// Sets an environment variable for the scope, and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class VerifiedScoresTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Restart(Settings());
        me_ = Register("dev-verify-me", "Mira");
        SaveProfile(me_);
    }
    static ServerSettings Settings() {
        ServerSettings settings = TestSettings();
        settings.scoreCheck.keepUnverified = false;
        settings.scoreCheck.perPlayerPerMinute = 0;
        settings.scoreCheck.threads = 2;
        return settings;
    }
    // The cloud save the game keeps for a fresh player: the first cat at level 1, the Forest.
    void SaveProfile(const TestPlayer& p) {
        ASSERT_EQ(Event(p, "SetSelectCatList",
                        {{"sCatIDs", R"({"SelectCat_0":"0","SelectCat_1":"-1",)"
                                     R"("SelectCat_2":"-1","SelectCat_3":"-1"})"}})
                      .status,
                  200);
        ASSERT_EQ(
            Event(p, "SetCatLevels", {{"CatLevels", R"({"catL_0":"1","catL_1":"0"})"}}).status,
            200);
        ASSERT_EQ(
            Event(p, "SetMapStates", {{"MapStates", R"({"mapS_0":"1","mapS_1":"0"})"}}).status,
            200);
    }
    json MyEntry() {
        Reply r =
            Call("/v1/leaderboards/entries", R"({"leaderboards":["BestScore_World"]})", me_.token);
        EXPECT_EQ(r.status, 200) << r.body;
        return r.json["entries"]["BestScore_World"];
    }
    TestPlayer me_;
};

TEST_P(VerifiedScoresTest, AGenuineRunIsRankedAndMarkedVerified) {
    const RunJournal run = OwnRun(me_.userId);
    ASSERT_GT(run.claim.score, 0);
    TestPlayer other = Register("dev-verify-other", "Otto");
    SaveProfile(other);
    const RunJournal better = [&] {
        RunJournal j = OwnRun(other.userId);
        j.clock.random = {5, 6, 7, 8};
        Claim(j);
        return j;
    }();

    Reply taken = Event(me_, "BestScore_World", ScoreOf(run));
    ASSERT_EQ(taken.status, 200) << taken.body;
    ASSERT_EQ(Event(other, "BestScore_World", ScoreOf(better)).status, 200);
    const json mine = MyEntry();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["Score"], run.claim.score);
    EXPECT_EQ(mine[0]["rank"], better.claim.score > run.claim.score ? 2 : 1);
    EXPECT_EQ(mine[0]["verified"], true);
    // The same run sent again changes nothing and is not refused.
    EXPECT_EQ(Event(me_, "BestScore_World", ScoreOf(run)).status, 200);
}

// A run sent by an older build (a version 1 journal, played with the controls of its day) and a
// run played with chosen controls (version 2, the pause on the left) are both replayed and taken.
TEST_P(VerifiedScoresTest, JournalsOfEitherFormatVersionAreVerified) {
    const RunJournal run = OwnRun(me_.userId);
    json older = ScoreOf(run);
    older["Journal"] = ToBase64(EncodeAsVersionOne(run));
    const Reply taken = Event(me_, "BestScore_World", older);
    ASSERT_EQ(taken.status, 200) << taken.body;
    json mine = MyEntry();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["Score"], run.claim.score);
    EXPECT_EQ(mine[0]["verified"], true);

    RunJournal chosen = run;
    chosen.controls = {90, 20, 140, true};
    Claim(chosen);
    ASSERT_NE(chosen.claim.stateHash, run.claim.stateHash) << "the mirrored HUD is in the state";
    chosen.clock.random = {5, 6, 7, 8}; // another run, so that it may rank above the first
    Claim(chosen);
    const Reply second = Event(me_, "BestScore_World", ScoreOf(chosen));
    ASSERT_EQ(second.status, 200) << second.body;
    mine = MyEntry();
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["Score"], std::max(run.claim.score, chosen.claim.score));
    EXPECT_EQ(mine[0]["verified"], true);
}

TEST_P(VerifiedScoresTest, ForgedEditedForeignTruncatedAndOtherBuildsJournalsAreRefused) {
    const RunJournal genuine = OwnRun(me_.userId);
    TestPlayer other = Register("dev-verify-stranger", "Sly");
    SaveProfile(other);
    const RunJournal foreign = OwnRun(other.userId);
    struct Case {
        const char* name;
        std::function<json()> event;
        int status;
        const char* code;
        const char* says;
    };
    auto edited = [&](auto edit) {
        RunJournal j = genuine;
        edit(j);
        return ScoreOf(j);
    };
    const Case cases[] = {
        {"a forged score: the same journal, a higher score",
         [&] {
             json e = ScoreOf(genuine);
             e["Score"] = genuine.claim.score + 1000;
             return e;
         },
         422, "score_refused", "replays to score"},
        {"forged gold",
         [&] {
             json e = ScoreOf(genuine);
             e["Gold"] = genuine.claim.gold + 50;
             return e;
         },
         422, "score_refused", "replays to gold"},
        {"a journal edited by one input, with its claim kept",
         [&] {
             return edited([](RunJournal& j) {
                 j.events[2].input.key = KeyCode::LeftArrow;
                 j.events[3].input.key = KeyCode::LeftArrow;
             });
         },
         422, "score_refused", "does not replay to the run it records"},
        {"a journal whose controls were changed after the run, with its claim kept",
         [&] { return edited([](RunJournal& j) { j.controls.leftHanded = true; }); }, 422,
         "score_refused", "does not replay to the run it records"},
        {"another player's journal", [&] { return ScoreOf(foreign); }, 422, "score_refused",
         "played by another player"},
        {"another player's run, its journal re-addressed to me after they sent it",
         [&] {
             EXPECT_EQ(Event(other, "BestScore_World", ScoreOf(foreign)).status, 200);
             RunJournal j = foreign;
             j.profile.playerId = me_.userId;
             return ScoreOf(j);
         },
         422, "score_refused", "taken for another player"},
        {"a truncated journal",
         [&] {
             json e = ScoreOf(genuine);
             std::vector<uint8_t> bytes = Encode(genuine);
             bytes.resize(bytes.size() / 2);
             e["Journal"] = ToBase64(bytes);
             return e;
         },
         400, "invalid_journal", "cannot be read"},
        {"a journal of another build's tables",
         [&] { return edited([](RunJournal& j) { j.files[0].hash ^= 1; }); }, 422, "score_refused",
         "catData differs"},
        {"a run with a cat the cloud save does not hold",
         [&] {
             return edited([](RunJournal& j) {
                 j.profile.relay = {1, -1, -1, -1};
                 j.profile.catLevels = {1, 1};
                 Claim(j);
             });
         },
         422, "score_refused", "relay slot 0"},
        {"a journal that is not base64",
         [&] {
             json e = ScoreOf(genuine);
             e["Journal"] = "%%%%";
             return e;
         },
         400, "invalid_journal", "base64"},
        {"a score without a journal",
         [&] {
             return json{{"Score", 10}};
         },
         400, "missing_attribute", "Journal"},
        {"a journal without the run's gold and keys",
         [&] {
             json e = ScoreOf(genuine);
             e.erase("Keys");
             return e;
         },
         400, "missing_attribute", "Keys"},
    };
    for (const Case& c : cases) {
        Reply r = Event(me_, "BestScore_World", c.event());
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        EXPECT_EQ(r.json.value("error", ""), c.code) << c.name;
        EXPECT_NE(r.json.value("message", "").find(c.says), std::string::npos)
            << c.name << ": " << r.body;
    }
    EXPECT_TRUE(MyEntry().empty()) << "nothing refused is stored";
}

TEST_P(VerifiedScoresTest, JournalsBeyondTheLimitsAreRefused) {
    const RunJournal run = OwnRun(me_.userId);
    struct Case {
        const char* name;
        void (*limit)(ScoreCheckSettings&);
        int status;
        const char* code;
    };
    const Case cases[] = {
        {"larger than the journal limit", [](ScoreCheckSettings& s) { s.maxJournalBytes = 256; },
         413, "journal_too_large"},
        {"longer than the game-time limit", [](ScoreCheckSettings& s) { s.maxGameSeconds = 20; },
         422, "replay_limit"},
        {"slower than the processor-time limit",
         [](ScoreCheckSettings& s) { s.maxCpuSeconds = 0.001; }, 422, "replay_limit"},
        {"more than the player's rate", [](ScoreCheckSettings& s) { s.perPlayerPerMinute = 1; },
         429, "rate_limited"},
    };
    for (const Case& c : cases) {
        ServerSettings settings = Settings();
        c.limit(settings.scoreCheck);
        Restart(settings);
        Reply r = Event(me_, "BestScore_World", ScoreOf(run));
        if (c.status == 429) {
            EXPECT_EQ(r.status, 200) << c.name << ": the first is within the rate";
            r = Event(me_, "BestScore_World", ScoreOf(run));
        }
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        EXPECT_EQ(r.json.value("error", ""), c.code) << c.name;
    }
}

TEST_P(VerifiedScoresTest, AWorkerThatHangsDiesOrSpinsCostsOnlyItsOwnReplay) {
    const json score = ScoreOf(OwnRun(me_.userId));
    struct Case {
        const char* name;
        const char* worker;
        int status;
        const char* code;
    };
    const Case cases[] = {
        {"a worker that dies on a journal", "head -c 4 >/dev/null; exit 3", 500, "replay_failed"},
        {"a worker that answers nonsense", "head -c 4 >/dev/null; printf 'ABCD'", 500,
         "replay_failed"},
        {"a worker that spins past the processor-time limit", "while :; do :; done", 422,
         "replay_limit"},
        {"no worker at all", "", 503, "replay_unavailable"},
    };
    for (const Case& c : cases) {
        FakeWorker worker(c.worker);
        ServerSettings settings = Settings();
        settings.scoreCheck.maxCpuSeconds = 0.2;
        settings.scoreCheck.worker = *c.worker ? worker.path() : "/nonexistent/replay-worker";
        Restart(settings);
        Reply r = Event(me_, "BestScore_World", score);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body;
        EXPECT_EQ(r.json.value("error", ""), c.code) << c.name;
        EXPECT_EQ(Call("/v1/health", "").status, 405) << c.name << ": the server goes on";
    }
    // And the real worker, started afresh, takes the run.
    Restart(Settings());
    EXPECT_EQ(Event(me_, "BestScore_World", score).status, 200);
}

TEST_P(VerifiedScoresTest, AWorkerGetsNoneOfTheServersEnvironmentButWhatFindsTheGame) {
    const auto seen =
        std::filesystem::temp_directory_path() / ("pawvane-worker-env-" + std::to_string(getpid()));
    FakeWorker worker("env > '" + seen.string() + "'; exit 3");
    {
        ScopedEnv secret("PAWVANE_PG_CONNINFO", "password=not-for-workers");
        ScopedEnv assets("PAWVANE_ASSETS", Resources::DefaultAssetsDir().string());
        ServerSettings settings = Settings();
        settings.scoreCheck.worker = worker.path();
        Restart(settings);
        Event(me_, "BestScore_World", ScoreOf(OwnRun(me_.userId)));
    }
    std::ifstream in(seen);
    const std::string env((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(seen);
    EXPECT_NE(env.find("PAWVANE_ASSETS="), std::string::npos) << env;
    EXPECT_EQ(env.find("not-for-workers"), std::string::npos) << env;
}

TEST_P(VerifiedScoresTest, AFullPoolAnswersBusyWhileTheRestOfTheServerAnswers) {
    // One replay running and one waiting, each held by a worker that never answers (given up
    // after ten times the processor-time limit, 2 s): the next scores are refused at once.
    FakeWorker sleeper("exec sleep 30");
    ServerSettings settings = Settings();
    settings.scoreCheck.threads = 1;
    settings.scoreCheck.queue = 1;
    settings.scoreCheck.maxCpuSeconds = 0.1;
    settings.scoreCheck.worker = sleeper.path();
    Restart(settings);
    const std::string body =
        json{{"eventKey", "BestScore_World"}, {"attributes", ScoreOf(OwnRun(me_.userId))}}.dump();
    auto send = [&] {
        httplib::Client http("127.0.0.1", port());
        http.set_read_timeout(20, 0);
        auto res = http.Post("/v1/events", {{"Authorization", "Bearer " + me_.token}}, body,
                             "application/json");
        return res ? res->status : 0;
    };
    std::vector<std::future<int>> scores;
    for (int i = 0; i < 4; ++i)
        scores.push_back(std::async(std::launch::async, send));
    // While the two replays hold the pool, the player's save and the boards still answer.
    Reply save = Event(me_, "GetUserData");
    Reply board = Call("/v1/leaderboards/social",
                       R"({"leaderboardShortCode":"BestScore_World","entryCount":3})", me_.token);
    EXPECT_EQ(save.status, 200);
    EXPECT_EQ(board.status, 200);
    int answered = 0;
    for (auto& s : scores)
        answered += s.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    EXPECT_LE(answered, 2) << "the reads were answered while the replays held the pool";
    std::map<int, int> statuses;
    for (auto& s : scores)
        ++statuses[s.get()];
    EXPECT_EQ(statuses[503], 2) << "two found the pool full";
    EXPECT_EQ(statuses[422], 2) << "two waited for the workers that never answered";
}

PAWVANE_BOTH_DATABASES(VerifiedScoresTest);

} // namespace
} // namespace pawvane::server::testing
