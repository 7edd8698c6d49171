/*
 * Turns the command line into a ServerOptions. ParseServerOptions builds a table from option names
 * to setters, each of which checks one value and writes it straight into a field of `out`, then
 * walks the arguments once and hands every value to its setter. Defaults are whatever `out` holds
 * on entry, except the number of event loops, which is measured here, and the connection string,
 * which the environment may supply; both are set before the walk so that an argument replaces
 * them. A failure stops the walk and leaves the earlier options written, so `out` is only
 * meaningful after a true result.
 */
#include "server_options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <sched.h>

namespace pawvane::server {
namespace {

// Accepts only a whole decimal number within [min, max]. from_chars skips no spaces and takes no
// plus sign, an empty text or one too large for 64 bits sets `ec`, and "80x" stops at the x, so
// `ptr` falls short of the end. `out` is written on success alone.
bool ToInt(const std::string& text, int64_t min, int64_t max, int64_t& out) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// One event loop per core the process may run on, at most 4. More loops than cores makes two
// loops take turns on one core, and each connection of the waiting one waits a time slice: on
// three cores, four loops answered leaderboard reads at p99 4.5 ms, three loops at 0.9 ms, at
// the same rate.
int DefaultIoThreads() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // The mask covers the cores left to the process by taskset or a cpuset, not those of the
    // machine; a quota on processor time does not show in it. The call can fail where the machine
    // has more cores than cpu_set_t holds, and then the upper bound is the answer.
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 4;
    // Three cores give 3 loops, sixteen give 4.
    return std::clamp(CPU_COUNT(&cores), 1, 4);
}

} // namespace

// The defaults and units below are typed by hand, apart from the structs' initializers and the
// option table. A change to either has to be repeated here: the 720 hours, for instance, are
// sessionSeconds' 30 * 24 * 3600 seconds.
std::string ServerHelpText() {
    // The raw string ends at the first closing parenthesis followed directly by a double quote, so
    // the text must not contain that pair.
    return R"(pawvane-server: the game's backend (accounts, cloud save, leaderboards, games service)

Usage: pawvane-server [options]

Network:
  --listen HOST          address to listen on (default 127.0.0.1, loopback only)
  --port N               port (default 8080; 0 picks a free one, printed at start)
  --io-threads N         event loops, one thread each, that hold every connection (default:
                         one per core the server may run on, at most 4)
  --threads N            requests handled at once (default 64)
  --trusted-proxies LIST addresses or networks of our own proxies, comma-separated
                         (10.0.0.5,10.1.0.0/16): only their X-Forwarded-For is believed, and the
                         address it names is the client's for every per-address limit
                         (default none: the header is ignored)
Database:
  --db sqlite|postgresql storage engine (default sqlite)
  --sqlite-path FILE     SQLite database file (default pawvane-server.db)
  --sqlite-sync normal|full
                         full: a write is answered once it is on the disk, so it survives a
                         crash of the machine; normal: it survives a crash of the server only
                         (default full; group commit keeps full fast)
  --pg CONNINFO          libpq connection string; better given in PAWVANE_PG_CONNINFO or
                         libpq's PG* variables, which other users cannot see
  --db-connections N     connections to the database (default 16)
Game:
  --version-mark TEXT    the version mark GetServerCheck answers (default v1.0.8)
  --assets DIR           the game's assets folder, whose tables and layouts score replays read
                         (default: found beside the replay worker, or PAWVANE_ASSETS)
Verified scores (a best score carries its run's journal, which the server replays):
  --replay-worker FILE   the pawvane-replay-worker program that replays journals (default:
                         beside this program, or PAWVANE_REPLAY_WORKER)
  --max-journal-bytes N  largest journal (default 40960)
  --replay-game-seconds N
                         longest run a replay plays, in game time (default 1800)
  --replay-cpu-ms N      processor time one replay may take (default 2000)
  --scores-per-player N  best scores with a journal per player and minute (default 6;
                         0: no limit)
  --replay-threads N     replays at once (default: one per core)
  --replay-queue N       replays waiting for a thread; beyond them 503 server_busy (default:
                         as many as --replay-threads)
  --unverified-scores keep|refuse
                         scores sent without a journal: kept and shown unverified, or refused
                         (default refuse)
House ads:
  --ads-no-fill LIST     ad networks with no ad to give, comma-separated from video, social,
                         rewarded and offerwall (default: every network fills)
  --ad-clip-seconds N    length of a house clip (default 5)
  --ad-views-per-player N
                         rewarded views one player may open a minute (default 30; 0: no limit)
Limits:
  --max-body BYTES       largest request body (default 65536)
  --session-hours N      lifetime of a session token (default 720)
  --code-seconds N       lifetime of a games-service connect code (default 300)
  --auth-per-address N   sign-in attempts per address and minute (default 30; 0: no limit)
  --auth-per-account N   sign-in attempts per account and address a minute, with waits after
                         wrong secrets (default 10; 0: no limit)
  --codes-per-player N   games-service connect codes per player and minute (default 10;
                         0: no limit)
  --analytics-per-player N  analytics events per player and minute (default 120; 0: no limit)
  --analytics-read-key K the bearer key of the per-day analytics counts (default: none, and
                         the counts are served to nobody)
  --hash-parallel N      password hashes at once (default: one per core)
  --keep-alive-seconds N how long an idle connection stays open (default 5)
  --request-seconds N    time to send a whole request, header and body, and to take its
                         reply (default 10)
  --max-connections N    open connections in all (default 10000)
  --max-connections-per-address N
                         open connections from one client address (default 256; connections
                         from trusted proxies count in the total only)
  --max-header-bytes N   largest header block of a request (default 16384)
  --max-headers N        most header fields in a request (default 64)
Other:
  --log-level LEVEL      debug, info, warning, error or off (default info; info logs one line
                         per request)
  --help                 this text
)";
}

bool ParseServerOptions(const std::vector<std::string>& args, const char* env, ServerOptions& out,
                        std::string& error) {
    // An empty variable counts as unset and leaves the default. --pg is applied later and wins
    // over the environment.
    if (env && *env) out.database.pgConninfo = env;
    out.http.ioThreads = DefaultIoThreads();
    using Setter = std::function<bool(const std::string&)>;
    // Makes a setter for a number field of whatever type. The range is checked in the option's own
    // unit and the scale applied afterwards: --session-hours 720 passes 1 to 8760 and is stored as
    // 720 * 3600 = 2592000 seconds. The cast to the field's type is unchecked, so max * scale must
    // fit that type. The captured reference is to the field inside `out`, so it stays valid after
    // this helper returns.
    auto integer = [](auto& field, int64_t min, int64_t max, int64_t scale = 1) {
        return Setter([&field, min, max, scale](const std::string& v) {
            int64_t n = 0;
            if (!ToInt(v, min, max, n)) return false;
            field = static_cast<std::remove_reference_t<decltype(field)>>(n * scale);
            return true;
        });
    };
    // Refuses an empty value, so a string whose default is empty can't be set back to it by an
    // argument. The field is assigned before the test and is left empty on that failure.
    auto text = [](std::string& field) {
        return Setter([&field](const std::string& v) {
            field = v;
            return !v.empty();
        });
    };
    // Matches case and all: "SQLite" is refused where "sqlite" is allowed. The list is captured by
    // copy because the parameter is gone by the time the setter runs.
    auto oneOf = [](std::string& field, std::vector<std::string> allowed) {
        return Setter([&field, allowed](const std::string& v) {
            for (const auto& a : allowed) {
                if (v == a) {
                    field = v;
                    return true;
                }
            }
            return false;
        });
    };
    // Takes whole milliseconds, with bounds in milliseconds too, and stores seconds:
    // --replay-cpu-ms 2000 becomes 2.0.
    auto seconds = [](double& field, int64_t minMs, int64_t maxMs) {
        return Setter([&field, minMs, maxMs](const std::string& v) {
            int64_t ms = 0;
            if (!ToInt(v, minMs, maxMs, ms)) return false;
            field = static_cast<double>(ms) / 1000.0;
            return true;
        });
    };
    auto& s = out.settings;
    auto& check = s.scoreCheck;
    // Built anew on each call because the setters hold references into this call's `out` and
    // `error`; the table must not outlive them. Names must be unique, since a map keeps just one
    // of two equal keys. Where 0 stands for "one per core" in the settings, as for
    // --replay-threads and --hash-parallel, the range starts at 1, so that choice is made by
    // leaving the option out.
    const std::map<std::string, Setter> options = {
        {"--listen", text(out.http.host)},
        {"--port", integer(out.http.port, 0, 65535)},
        {"--io-threads", integer(out.http.ioThreads, 1, 256)},
        {"--threads", integer(out.http.threads, 1, 4096)},
        {"--trusted-proxies", Setter([&out, &error](const std::string& v) {
             // Gets `error` itself, so that a reason left there ends up in the message built by
             // the loop below.
             return TrustedProxies::Parse(v, out.http.trustedProxies, error);
         })},
        {"--db", oneOf(out.database.kind, {"sqlite", "postgresql"})},
        {"--sqlite-path", text(out.database.sqlitePath)},
        {"--sqlite-sync", oneOf(out.database.sqliteSync, {"normal", "full"})},
        {"--pg", text(out.database.pgConninfo)},
        {"--db-connections", integer(out.database.connections, 1, 1024)},
        {"--version-mark", text(s.versionMark)},
        {"--assets", text(check.assetsDir)},
        {"--replay-worker", text(check.worker)},
        {"--max-journal-bytes", integer(check.maxJournalBytes, 256, 16 * 1024 * 1024)},
        {"--replay-game-seconds", seconds(check.maxGameSeconds, 1000, 86400000)},
        {"--replay-cpu-ms", seconds(check.maxCpuSeconds, 1, 3600000)},
        {"--scores-per-player", integer(check.perPlayerPerMinute, 0, 1000000)},
        {"--replay-threads", integer(check.threads, 1, 1024)},
        {"--replay-queue", integer(check.queue, 1, 100000)},
        {"--unverified-scores", Setter([&check](const std::string& v) {
             // Any other word is turned away before the flag is touched; otherwise a typing
             // mistake would read as "refuse".
             if (v != "keep" && v != "refuse") return false;
             check.keepUnverified = v == "keep";
             return true;
         })},
        {"--ads-no-fill", text(s.ads.noFill)},
        {"--ad-clip-seconds", integer(s.ads.clipSeconds, 1, 120)},
        {"--ad-views-per-player", integer(s.ads.viewsPerPlayerPerMinute, 0, 1000000)},
        {"--max-body", integer(s.maxBodyBytes, 1024, 64 * 1024 * 1024)},
        {"--session-hours", integer(s.sessionSeconds, 1, 24 * 365, 3600)},
        {"--code-seconds", integer(s.codeSeconds, 10, 3600)},
        {"--auth-per-address", integer(s.authPerAddressPerMinute, 0, 1000000)},
        {"--auth-per-account", integer(s.authPerAccountPerMinute, 0, 1000000)},
        {"--codes-per-player", integer(s.codesPerPlayerPerMinute, 0, 1000000)},
        {"--analytics-per-player", integer(s.analyticsPerPlayerPerMinute, 0, 1000000)},
        {"--analytics-read-key", text(s.analyticsReadKey)},
        {"--hash-parallel", integer(s.hashParallel, 1, 1024)},
        {"--keep-alive-seconds", integer(s.keepAliveSeconds, 1, 3600)},
        {"--request-seconds", integer(out.http.requestSeconds, 1, 3600)},
        {"--max-connections", integer(out.http.maxConnections, 1, 1000000)},
        {"--max-connections-per-address", integer(out.http.maxConnectionsPerAddress, 1, 1000000)},
        {"--max-header-bytes", integer(out.http.maxHeaderBytes, 1024, 1024 * 1024)},
        {"--max-headers", integer(out.http.maxHeaders, 8, 10000)},
        {"--log-level",
         Setter([&out](const std::string& v) { return ParseLogLevel(v, out.logLevel); })},
    };
    // Options apply in order, so the last of a repeated option wins.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes no value and doesn't end the walk: "--help --nope" still returns false, with
        // `help` already true.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            continue;
        }
        // The whole argument is the key, so "--port=80" is an unknown option; name and value must
        // be two arguments.
        auto it = options.find(arg);
        if (it == options.end()) {
            error = "unknown option " + arg + " (see --help)";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: "--sqlite-path --help" names a
        // file called --help and shows no help.
        const std::string& value = args[++i];
        if (!it->second(value)) {
            // The right side is built from the old `error` before the assignment replaces it. The
            // caller must therefore pass `error` in empty, or its earlier text would be appended
            // as the reason. Most setters leave it alone, and --port 70000 gives just "bad value
            // for --port".
            error = "bad value for " + arg + (error.empty() ? "" : ": " + error);
            return false;
        }
    }
    return true;
}

} // namespace pawvane::server
