#!/usr/bin/env bash
# Verified scores under load: records a run with the autoplay bot, then sends it (and runs made
# from it, one per player) as best scores with their journals, one in ten forged, to a release
# pawvane-server on SQLite that replays each in its workers, while two more connections read
# saves and boards. Prints replays per second and per replay core, and the reads' latency.
#
# CORES (the server's replay threads, default 3), PLAYERS (16), CONNECTIONS (2 x CORES),
# SECONDS_PER_MODE (60), PORT (18950); SERVER=path measures another build of the server. Pin the
# whole of it to the cores it may use, e.g. taskset -c 12-14 tools/loadgen/scores.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

cores=${CORES:-3}
players=${PLAYERS:-16}
# As many as the server replays and queues: more would only be answered busy.
connections=${CONNECTIONS:-$((2 * cores))}
seconds=${SECONDS_PER_MODE:-60}
port=${PORT:-18950}

cmake --preset release >/dev/null
cmake --build --preset release --target pawvane pawvane-server pawvane-replay-worker \
    pawvane-loadgen >/dev/null
server=$(realpath "${SERVER:-build/release/server/pawvane-server}")
loadgen=build/release/tools/loadgen/pawvane-loadgen
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The bot plays the same run whatever the seed, so one recorded run is enough: the load
# generator makes each player's own run from it (score_runs.h).
mkdir -p "$work/journals"
build/release/src/app/pawvane --autoplay --offline --seed 1 --data-dir "$work/play" >/dev/null
cp "$work/play/runs/best.pvj" "$work/journals/run.pvj"

"$server" --port "$port" --sqlite-path "$work/scores.db" --sqlite-sync normal \
    --log-level error --auth-per-address 0 --auth-per-account 0 --scores-per-player 0 \
    --replay-threads "$cores" &
pid=$!
for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done
"$loadgen" --url "http://127.0.0.1:$port" --modes scores --journals "$work/journals" \
    --players "$players" --connections "$connections" --seconds "$seconds" --cores "$cores" \
    --label "scores"
