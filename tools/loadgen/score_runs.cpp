/*
 * Turns recorded journals into the requests one load player sends. ReadRuns decodes a folder of
 * journals; RunOf takes one by value, so its changes stay out of the caller's copy, gives it to a
 * player and builds the cloud save and both score requests from it. The order in RunOf matters:
 * frames, claim and player id must be final before the journal is encoded.
 */
#include "score_runs.h"

#include "journal/journal_codec.h"
#include "journal/journal_folder.h"
#include "journal/run_replay.h"
#include "platform/base64.h"

#include <algorithm>

namespace pawvane::loadgen {
namespace {

LoadRequest Event(std::string kind, const char* eventKey, nlohmann::json attributes) {
    return {std::move(kind), "/v1/events",
            nlohmann::json{{"eventKey", eventKey}, {"attributes", std::move(attributes)}}.dump()};
}

// Gives JSON text, not an object, so it sits as an escaped string inside the event's attributes.
// Values 3 and 5 under "catL" become {"catL_0":"3","catL_1":"5"}. The ordered type keeps index
// order; sorted keys would put catL_10 before catL_2.
template <class List> std::string Items(const char* key, const List& values) {
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    size_t i = 0;
    for (int v : values)
        items[std::string(key) + "_" + std::to_string(i++)] = std::to_string(v);
    return items.dump();
}

} // namespace

std::vector<RunJournal> ReadRuns(const std::filesystem::path& folder, std::string& error) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".pvj") files.push_back(entry.path());
    }
    // A folder that cannot be opened yields an empty loop, so the result is empty with the error
    // set. On success the error is left untouched.
    if (ec) error = "cannot read the folder " + folder.string() + ": " + ec.message();
    // Directory order is unspecified; sorting makes the order of runs repeatable.
    std::sort(files.begin(), files.end());
    std::vector<RunJournal> runs;
    for (const auto& file : files) {
        DecodedJournal decoded = ReadJournalFile(file);
        if (!decoded.journal) {
            error = file.string() + ": " + decoded.error;
            return {};
        }
        runs.push_back(std::move(*decoded.journal));
    }
    return runs;
}

std::optional<ScoreRun> RunOf(RunJournal journal, const std::string& userId, int variant) {
    if (variant > 0 && !journal.frames.empty()) {
        const FrameRun first = journal.frames.front();
        // Splits one frame off the first group and keeps the total count: ten frames of 0.016 s
        // with variant 3 become one of 0.016003 s and nine of 0.016 s.
        std::vector<FrameRun> frames = {{1, first.seconds + 1e-6 * variant}};
        if (first.count > 1) frames.push_back({first.count - 1, first.seconds});
        for (size_t i = 1; i < journal.frames.size(); ++i)
            frames.push_back(journal.frames[i]);
        journal.frames = std::move(frames);
        const ReplayOutcome o = ReplayJournal(journal, ReplayLimits{});
        if (!o.ok() || !o.finished) return std::nullopt;
        // The longer frame can change the outcome, so the recorded claim is replaced by what the
        // replay gave.
        journal.claim = {o.score, o.gold, o.keys, o.gameSeconds, o.stateHash};
    }
    journal.profile.playerId = userId;
    const RunProfile& p = journal.profile;
    std::vector<int> maps(4, 0);
    // Thousands pick the slot: map 2003 gives 2 - 1 = 1. Values outside the four slots go to the
    // nearest end.
    maps.at(static_cast<size_t>(std::clamp(p.map / 1000 - 1, 0, 3))) = 1;
    ScoreRun run;
    run.gameSeconds = journal.claim.gameSeconds;
    run.cloudSave = {
        Event("cloud save", "SetSelectCatList", {{"sCatIDs", Items("SelectCat", p.relay)}}),
        Event("cloud save", "SetCatLevels", {{"CatLevels", Items("catL", p.catLevels)}}),
        Event("cloud save", "SetMapStates", {{"MapStates", Items("mapS", maps)}}),
    };
    nlohmann::json score = {{"Score", journal.claim.score},
                            {"Gold", journal.claim.gold},
                            {"Keys", journal.claim.keys},
                            {"Level", p.userLevel},
                            {"Journal", ToBase64(Encode(journal))}};
    run.genuine = Event("score, genuine", "BestScore_World", score);
    // Only this field changes; the journal text stays as encoded above, so the two requests differ
    // by one point.
    score["Score"] = journal.claim.score + 1;
    run.forged = Event("score, forged", "BestScore_World", score);
    return run;
}

} // namespace pawvane::loadgen
