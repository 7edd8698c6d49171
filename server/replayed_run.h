// What a replay of a run's journal found, and how the server and its replay worker
// (pawvane-replay-worker, replay_worker_main.cpp) pass journals and results over the socket
// between them:
//   to the worker:   4 bytes of length (little-endian), then the journal's bytes;
//   to the server:   4 bytes of length, then the result as a JSON object:
//     {"verdict":"finished","why":"","score":..,"gold":..,"keys":..,"gameSeconds":..,
//      "cpuSeconds":..,"stateHash":"<16 hex digits>","playerId":..,"relay":[..],"catLevels":[..],"map":..}
// The server reads what comes back as it reads any client's bytes: a reply it cannot read is a
// failed replay, never trusted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane::server {

enum class ReplayVerdict {
    Finished,   // played to the run's end
    Damaged,    // not a journal this build reads (truncated, edited, another format)
    OtherBuild, // recorded with tables or layouts other than this build's
    OverLimit,  // longer in game time, or slower in processor time, than a replay may be
    Mismatch,   // played, but not to the result, or not to what the journal itself records
    // The server's own, never on the wire:
    Failed,      // the worker died on the journal or answered nonsense
    Unavailable, // no worker could be started
};

// What a journal says its run started from.
struct RunStart {
    std::string playerId;       // the backend's user id of the player
    std::vector<int> relay;     // cat index (the cat table's row) per relay slot, -1 empty
    std::vector<int> catLevels; // every cat's level, by cat index (0: not yet levelled)
    int map = 0;                // a StageSelect number: 1000 Forest, 2000 Block, ...
};

struct ReplayedRun {
    ReplayVerdict verdict = ReplayVerdict::Damaged;
    std::string why; // for people, when not Finished
    int64_t score = 0;
    int64_t gold = 0;
    int64_t keys = 0;
    double gameSeconds = 0;
    double cpuSeconds = 0;
    uint64_t stateHash = 0; // of the run's state after its last frame: the run's fingerprint
    RunStart start;
};

// Messages longer than this are refused by both sides.
inline constexpr uint32_t kMaxReplayMessage = 16 * 1024 * 1024;

// Sends `message` after its 4-byte length on a stream socket; false when the other side has
// gone (never a SIGPIPE).
bool SendReplayMessage(int socket, std::string_view message);
// The length a message's 4-byte header gives.
uint32_t ReplayFrameLength(const unsigned char header[4]);

std::string EncodeReplayedRun(const ReplayedRun& run);
// Nullopt for anything but a well-formed result.
std::optional<ReplayedRun> DecodeReplayedRun(std::string_view text);

} // namespace pawvane::server
