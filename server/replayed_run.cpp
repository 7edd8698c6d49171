/*
 * Frames messages for the socket and turns a replay's result into JSON text and back. A sender
 * encodes the run and hands the text to SendReplayMessage; a receiver takes the length from the
 * four header bytes, reads that many bytes and decodes them. Both directions use one table of
 * verdict names, so encoder and decoder cannot differ on a spelling.
 */
#include "replayed_run.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cerrno>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

namespace pawvane::server {
namespace {

// Failed and Unavailable have no name here, so a Failed run is encoded without a "verdict" key and
// DecodeReplayedRun answers nullopt for it.
constexpr std::array<std::pair<ReplayVerdict, const char*>, 5> kVerdicts = {{
    {ReplayVerdict::Finished, "finished"},
    {ReplayVerdict::Damaged, "damaged"},
    {ReplayVerdict::OtherBuild, "other_build"},
    {ReplayVerdict::OverLimit, "over_limit"},
    {ReplayVerdict::Mismatch, "mismatch"},
}};

} // namespace

bool SendReplayMessage(int socket, std::string_view message) {
    char header[4];
    // Lowest byte first: a message of 300 bytes (0x12c) gets the header 2c 01 00 00.
    for (size_t i = 0; i < 4; ++i)
        header[i] = static_cast<char>((message.size() >> (8 * i)) & 0xff);
    for (std::string_view bytes : {std::string_view(header, 4), message}) {
        while (!bytes.empty()) {
            // One call may take only part of the bytes; the loop sends the rest. MSG_NOSIGNAL
            // makes a closed peer an error return here instead of a signal that would end the
            // process.
            const ssize_t n = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
    }
    return true;
}

uint32_t ReplayFrameLength(const unsigned char header[4]) {
    uint32_t length = 0;
    for (size_t i = 0; i < 4; ++i)
        length |= static_cast<uint32_t>(header[i]) << (8 * i);
    return length;
}

std::string EncodeReplayedRun(const ReplayedRun& run) {
    nlohmann::ordered_json j;
    for (const auto& [verdict, name] : kVerdicts)
        if (verdict == run.verdict) j["verdict"] = name;
    j["why"] = run.why;
    j["score"] = run.score;
    j["gold"] = run.gold;
    j["keys"] = run.keys;
    j["gameSeconds"] = run.gameSeconds;
    j["cpuSeconds"] = run.cpuSeconds;
    char hash[17];
    // Padded with zeros because the decoder insists on 16 digits: 255 becomes 00000000000000ff.
    // The 17th byte is the terminator.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(run.stateHash));
    j["stateHash"] = hash;
    j["playerId"] = run.start.playerId;
    j["relay"] = run.start.relay;
    j["catLevels"] = run.start.catLevels;
    j["map"] = run.start.map;
    // The why may carry bytes of the journal's own (a file name it names): never let them make
    // the reply unreadable.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ReplayedRun> DecodeReplayedRun(std::string_view text) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so is
    // refused by the next line.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    // A missing key or a value of the wrong type throws from at() or get(); the catch below turns
    // either into nullopt.
    try {
        ReplayedRun run;
        const std::string verdict = j.at("verdict").get<std::string>();
        bool known = false;
        for (const auto& [v, name] : kVerdicts) {
            if (verdict == name) {
                run.verdict = v;
                known = true;
            }
        }
        if (!known) return std::nullopt;
        run.why = j.at("why").get<std::string>();
        run.score = j.at("score").get<int64_t>();
        run.gold = j.at("gold").get<int64_t>();
        run.keys = j.at("keys").get<int64_t>();
        run.gameSeconds = j.at("gameSeconds").get<double>();
        run.cpuSeconds = j.at("cpuSeconds").get<double>();
        const std::string hash = j.at("stateHash").get<std::string>();
        auto [end, ec] = std::from_chars(hash.data(), hash.data() + hash.size(), run.stateHash, 16);
        if (hash.size() != 16 || ec != std::errc() || end != hash.data() + hash.size()) {
            return std::nullopt;
        }
        run.start.playerId = j.at("playerId").get<std::string>();
        run.start.relay = j.at("relay").get<std::vector<int>>();
        run.start.catLevels = j.at("catLevels").get<std::vector<int>>();
        run.start.map = j.at("map").get<int>();
        return run;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace pawvane::server
