/*
 * Answers questions about a POSIX desktop host: its language, a persistent random identifier, and
 * the opening of web links in an outside program. The language comes from the first non-empty
 * locale variable, cut down to its language code and looked up in a table. The identifier is read
 * from the data directory, or created there, on the first call and then served from memory. Links
 * must pass a strict filter, after which they go to the log or to a detached xdg-open process,
 * depending on whether a display variable is set.
 */
#include "desktop_device.h"

#include "log.h"
#include "private_file.h"
#include "sodium_init.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

#include <sodium.h>

namespace pawvane {
namespace {

// Changing this makes identifier files already on disk fail IsIdentifier, so they would be
// replaced and installs would lose their identity.
constexpr size_t kIdentifierBytes = 16; // shown as 32 hex characters
constexpr size_t kMaxUrlLength = 8192;

// Accepts just the form NewIdentifier writes, lowercase hex of the exact length, so a file edited
// to uppercase counts as damaged.
bool IsIdentifier(std::string_view text) {
    if (text.size() != 2 * kIdentifierBytes) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string NewIdentifier() {
    EnsureSodium();
    unsigned char raw[kIdentifierBytes];
    randombytes_buf(raw, sizeof raw);
    // The extra byte holds the terminating zero that sodium_bin2hex writes, which the conversion
    // to std::string on return relies on.
    char hex[2 * kIdentifierBytes + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    return hex;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A variable that is set but empty counts as unset.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Starts xdg-open on `url` without waiting for it to finish. A middle process forks the opener
// and exits at once, so the opener is adopted by init and never lingers as our zombie. A
// close-on-exec pipe tells us whether the exec itself worked: it closes empty on success and
// carries errno on failure.
void Launch(const std::string& url) {
    // These mutable copies supply the char* array execvp wants. They are built before the fork
    // because allocating memory in the child would not be async-signal-safe.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    int report[2];
    // pipe2 sets close-on-exec in the same step as creation, so a program started meanwhile by
    // another thread cannot inherit the write end and hold up the read below.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        PV_LOG_ERROR("OpenURL: cannot create a pipe: %s", std::strerror(errno));
        return;
    }
    const pid_t middle = ::fork();
    if (middle < 0) {
        PV_LOG_ERROR("OpenURL: cannot fork: %s", std::strerror(errno));
        ::close(report[0]);
        ::close(report[1]);
        return;
    }
    if (middle == 0) {
        // Only async-signal-safe calls from here on: the parent may have other threads.
        ::close(report[0]);
        const pid_t opener = ::fork();
        if (opener == 0) {
            ::setsid();
            // Gives the opener an empty standard input, so it cannot consume what is typed in the
            // game's terminal.
            const int null = ::open("/dev/null", O_RDONLY);
            if (null >= 0) ::dup2(null, STDIN_FILENO);
            ::execvp(argv[0], argv);
            // Reached only when execvp has failed; errno is saved before another call can change
            // it.
            const int err = errno;
            [[maybe_unused]] const ssize_t n = ::write(report[1], &err, sizeof err);
            ::_exit(127);
        }
        ::_exit(opener < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The read blocks until the opener has either executed or failed. It can see end of file only
    // because the parent closed its own write end above; otherwise a successful start would hang
    // here.
    int err = 0;
    ssize_t n = 0;
    do {
        n = ::read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    // The status is checked first because a failed second fork also leaves the pipe empty, which
    // by itself looks like success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        PV_LOG_ERROR("OpenURL: cannot start the opener");
    else if (n == static_cast<ssize_t>(sizeof err))
        PV_LOG_ERROR("OpenURL: cannot run xdg-open: %s", std::strerror(err));
}

} // namespace

DesktopDevice::DesktopDevice(std::filesystem::path dataDir, bool developmentRun,
                             bool networkReachable)
    : dataDir_(std::move(dataDir)), developmentRun_(developmentRun),
      networkReachable_(networkReachable) {}

// Cuts at the first separator, lowercases and looks for an exact match: "pt_BR.UTF-8" becomes "pt"
// and gives "Portuguese", while "C" becomes "c" and gives "Unknown".
std::string DesktopDevice::LanguageOfLocale(std::string_view locale) {
    const size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    static constexpr std::pair<const char*, const char*> kLanguages[] = {
        {"ko", "Korean"},     {"en", "English"},    {"ja", "Japanese"},  {"zh", "Chinese"},
        {"ru", "Russian"},    {"de", "German"},     {"fr", "French"},    {"es", "Spanish"},
        {"it", "Italian"},    {"pt", "Portuguese"}, {"nl", "Dutch"},     {"pl", "Polish"},
        {"tr", "Turkish"},    {"sv", "Swedish"},    {"da", "Danish"},    {"fi", "Finnish"},
        {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"}, {"cs", "Czech"},
        {"el", "Greek"},      {"hu", "Hungarian"},  {"uk", "Ukrainian"}, {"ar", "Arabic"},
        {"he", "Hebrew"},     {"hi", "Hindi"},      {"th", "Thai"},      {"vi", "Vietnamese"},
        {"id", "Indonesian"}, {"ms", "Malay"},      {"ro", "Romanian"},  {"bg", "Bulgarian"},
    };
    for (const auto& [prefix, name] : kLanguages)
        if (code == prefix) return name;
    return "Unknown";
}

// The first non-empty variable decides even if its language is not in the table: LC_ALL=C with
// LANG=ko_KR.UTF-8 gives "Unknown".
std::string DesktopDevice::SystemLanguage() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = NonEmptyEnv(variable)) return LanguageOfLocale(value);
    return "Unknown";
}

std::string DesktopDevice::UniqueIdentifier() {
    if (!identifier_.empty()) return identifier_;
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    const std::filesystem::path path = dataDir_ / "device-id";
    // The second pass serves the case where the file appears between a failed read and the create:
    // it reads the identifier the other process wrote. If that fails too, the function throws
    // instead of returning an identifier that would not last.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (auto existing = ReadPrivateFile(path, 256)) {
            std::string_view text = existing->bytes;
            while (!text.empty() &&
                   (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
                text.remove_suffix(1);
            if (IsIdentifier(text)) {
                // Tests the group and other permission bits: 0644 leaves 044 and is tightened,
                // 0600 leaves 0.
                if ((existing->mode & 077) != 0) {
                    PV_LOG_WARN("device identifier file was open to others; making it owner-only");
                    ::chmod(path.c_str(), 0600);
                }
                identifier_ = std::string(text);
                return identifier_;
            }
            // Never one we wrote: nothing can have used it, so a fresh one loses nothing.
            PV_LOG_WARN("device identifier file is damaged; making a new identifier");
            identifier_ = NewIdentifier();
            ReplacePrivateFile(path, identifier_ + "\n");
            return identifier_;
        }
        const std::string fresh = NewIdentifier();
        // The identifier is cached only once the file exists, so a failed create is not mistaken
        // for a kept identifier on a later call.
        if (CreatePrivateFile(path, fresh + "\n")) {
            identifier_ = fresh;
            return identifier_;
        }
        // Another process made it first: read theirs.
    }
    throw std::runtime_error("device identifier file " + path.string() + " cannot be kept");
}

bool DesktopDevice::IsOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false; // no host
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false; // controls, spaces, non-ASCII bytes
    }
    return true;
}

void DesktopDevice::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // Logs the length alone, since a refused link may be very long or hold control characters.
        PV_LOG_WARN("OpenURL refused a link that is not plain http or https (%zu bytes)",
                    url.size());
        return;
    }
    if (!NonEmptyEnv("DISPLAY") && !NonEmptyEnv("WAYLAND_DISPLAY")) {
        // The view need not end in a zero, hence the explicit length; the filter's cap of 8192
        // keeps the cast to int in range.
        PV_LOG_INFO("OpenURL (no display): %.*s", static_cast<int>(url.size()), url.data());
        return;
    }
    Launch(std::string(url));
}

} // namespace pawvane
