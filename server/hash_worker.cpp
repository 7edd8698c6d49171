/*
 * Moves password hashing into a child process and holds both ends of that exchange. HashInWorker
 * and VerifyInWorker build a request and pass it to Ask, which spawns the program, sends the
 * request over a socket pair and collects the reply. In the child, RunHashWorker reads standard
 * input to its end, takes the fields apart, calls libsodium and answers on standard output. Both
 * sides share one byte layout, so they must change together. A failed exchange gives an empty
 * optional, which keeps it distinct from a password that does not match.
 */
#include "hash_worker.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sodium.h>

extern char** environ;

namespace pawvane::server {
namespace {

// A request: one mode byte ('H' hash, 'V' verify), then the password and, to verify, the stored
// hash, each as a 4-byte little-endian length and its bytes. The answer: the hash, or "1" / "0".
constexpr size_t kMaxRequest = 64 * 1024;

// The low byte goes first: a length of 300 is sent as 2c 01 00 00. With the length in front, a
// field may hold any bytes, zeros included.
void PutField(std::string& out, std::string_view field) {
    const auto n = static_cast<uint32_t>(field.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((n >> shift) & 0xff));
    out.insert(out.end(), field.begin(), field.end());
}

bool TakeField(std::string_view& in, std::string& field) {
    if (in.size() < 4) return false;
    uint32_t n = 0;
    // The cast to unsigned char matters where char is signed: a byte of 0xff would otherwise widen
    // to all ones and spoil the higher bytes of the length.
    for (int i = 0; i < 4; ++i)
        n |= static_cast<uint32_t>(static_cast<unsigned char>(in[static_cast<size_t>(i)]))
             << (8 * i);
    in.remove_prefix(4);
    // Checked first because substr would quietly shorten a field that claims more bytes than
    // arrived.
    if (n > in.size()) return false;
    field.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL makes a vanished reader an error return instead of a SIGPIPE that could end
        // the process. send needs a socket, which is why the child's standard output must be one
        // too.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Reads until the other end stops writing; false past `limit` bytes or on an error.
bool ReadAll(int fd, std::string& out, size_t limit) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > limit) return false;
    }
}

// Runs `program` as a worker on one request and returns its answer, or nothing.
std::optional<std::string> Ask(const std::string& program, const std::string& request) {
    int ends[2];
    // One two-way pair serves as the child's input and output. Close-on-exec keeps both ends out
    // of other programs started meanwhile, where a stray copy of the child's end would hold back
    // the end of the reply; the dup2 copies below do not carry the flag.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // argv takes pointers to writable characters, hence the local copies.
    std::string path = program;
    std::string argument(kHashWorkerArgument);
    char* argv[] = {path.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::optional<std::string> answer;
    if (spawned == 0) {
        std::string reply;
        // The child reads until its input ends, so the sending half must be shut before waiting
        // for the reply; otherwise each side would wait for the other.
        if (WriteAll(ends[0], request) && ::shutdown(ends[0], SHUT_WR) == 0 &&
            ReadAll(ends[0], reply, crypto_pwhash_STRBYTES))
            answer = std::move(reply);
        ::close(ends[0]);
        int status = 0;
        // Collects the exit status so that no zombie is left behind, trying again when a signal
        // interrupts the wait.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // A reply counts only with exit status 0; one from a child that failed or was killed is
        // dropped.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) answer.reset();
    } else {
        ::close(ends[0]);
    }
    return answer;
}

} // namespace

int RunHashWorker() {
    // Nothing of the parent's but the request and the answer: no socket or database of the
    // server that started it stays open here.
    ::close_range(3, ~0U, 0);
    // sodium_init returns 1 when already initialised, so only a negative result is a failure.
    if (sodium_init() < 0) return 1;
    std::string request;
    if (!ReadAll(STDIN_FILENO, request, kMaxRequest) || request.empty()) return 1;
    std::string_view in(request);
    const char mode = in.front();
    in.remove_prefix(1);
    std::string password, stored;
    if (!TakeField(in, password)) return 1;
    std::string answer;
    if (mode == 'H') {
        char out[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(out, password.data(), password.size(),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            return 1;
        answer = out;
    } else if (mode == 'V') {
        // The bound leaves room for the terminating zero within crypto_pwhash_STRBYTES;
        // HashInWorker holds new hashes to the same bound.
        if (!TakeField(in, stored) || stored.size() >= crypto_pwhash_STRBYTES) return 1;
        const bool match =
            crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
        // A mismatch is an answer too: the child sends "0" and still exits with status 0.
        answer.assign(1, match ? '1' : '0');
    } else {
        return 1;
    }
    sodium_memzero(password.data(), password.size());
    return WriteAll(STDOUT_FILENO, answer) ? 0 : 1;
}

std::optional<std::string> HashInWorker(const std::string& program, std::string_view password) {
    std::string request(1, 'H');
    PutField(request, password);
    std::optional<std::string> hash = Ask(program, request);
    sodium_memzero(request.data(), request.size());
    if (hash && (hash->empty() || hash->size() >= crypto_pwhash_STRBYTES)) return std::nullopt;
    return hash;
}

std::optional<bool> VerifyInWorker(const std::string& program, std::string_view storedHash,
                                   std::string_view password) {
    std::string request(1, 'V');
    // The password goes before the stored hash, the order in which RunHashWorker takes them.
    PutField(request, password);
    PutField(request, storedHash);
    const std::optional<std::string> answer = Ask(program, request);
    sodium_memzero(request.data(), request.size());
    // Any other reply counts as no answer, not as a wrong password.
    if (!answer || (*answer != "1" && *answer != "0")) return std::nullopt;
    return *answer == "1";
}

} // namespace pawvane::server
