#!/usr/bin/env bash
# The hostile clients at full size against a release pawvane-server on this machine's loopback,
# each on a fresh SQLite server: 1,000 slow and idle connections, header floods, a connection
# flood, 240 sign-ups at once, deep pipelining. Each prints what a normal client saw meanwhile
# (p50/p99, failures) and, where it matters, the server's resident memory.
# SECONDS_PER_MODE (default 20), PORT (default 18790); SERVER=path measures another build of
# the server (its own options must accept those used here).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${SECONDS_PER_MODE:-20}
port=${PORT:-18790}

cmake --preset release >/dev/null
cmake --build --preset release --target pawvane-server pawvane-hostile >/dev/null
server=${SERVER:-build/release/server/pawvane-server}
hostile=build/release/tools/loadgen/pawvane-hostile
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

start_server() {
    rm -f "$work"/load.db*
    "$server" --port "$port" --log-level warning --auth-per-address 0 --auth-per-account 0 \
        --sqlite-path "$work/load.db" "$@" &
    pid=$!
    for _ in $(seq 1 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
        sleep 0.1
    done
    echo "hostile.sh: nothing listens on port $port" >&2
    return 1
}

stop_server() {
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

run() { # mode, then pawvane-hostile options
    local mode=$1
    shift
    echo "== $mode"
    start_server
    "$hostile" --port "$port" --mode "$mode" --server-pid "$pid" "$@"
    stop_server
}

run slow --connections 1000 --addresses 50 --seconds "$seconds"
run slow --connections 1000 --addresses 1 --seconds "$seconds"
run headers --connections 4 --seconds "$seconds"
run connections --connections 12000 --addresses 100 --seconds 2
run signups --connections 240
run pipeline --connections 16 --depth 2000
