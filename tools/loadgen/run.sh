#!/usr/bin/env bash
# Measures the backend on this machine's loopback: pawvane-server on SQLite, then on PostgreSQL,
# then three instances on PostgreSQL behind HAProxy (server/deploy/cluster.sh), then nginx
# answering a fixed JSON reply of the size of a cloud-save reply (this machine's ceiling for HTTP
# on loopback), all with the same load generator and connection count.
# Bounded: SECONDS_PER_MODE (default 10) per mode, PLAYERS (default 1000) players.
# SERVER=path measures another build of the server (an older one, for a before and after).
# Debian's nginx-light and HAProxy come with scripts/install-deps.sh, which this runs first.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${SECONDS_PER_MODE:-10}
players=${PLAYERS:-1000}
connections=${CONNECTIONS:-32}
port=${PORT:-18700}

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pawvane-server pawvane-loadgen >/dev/null
server=$(realpath "${SERVER:-build/release/server/pawvane-server}")
loadgen=build/release/tools/loadgen/pawvane-loadgen
# The load's scores carry no journal: a server that checks them keeps them unverified here (an
# older build, measured for comparison, has no such option and keeps them anyway).
bare_scores=""
case "$("$server" --help)" in *--unverified-scores*) bare_scores="--unverified-scores keep" ;; esac
work=$(mktemp -d)
pids=()
cleanup() {
    [ -d "$work/cluster" ] && CLUSTER_DIR="$work/cluster" server/deploy/cluster.sh stop || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wait_for_port() {
    for _ in $(seq 1 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
        sleep 0.1
    done
    echo "run.sh: nothing listens on port $1" >&2
    return 1
}

run_server() { # label, then server options
    local label=$1
    shift
    # shellcheck disable=SC2086 # bare_scores is an option and its value, or nothing
    "$server" --port "$port" --log-level warning --auth-per-address 0 --auth-per-account 0 \
        $bare_scores --threads $((connections * 2 + 16)) --db-connections 64 "$@" &
    local pid=$!
    pids+=("$pid")
    wait_for_port "$port"
    "$loadgen" --url "http://127.0.0.1:$port" --modes cloudsave,leaderboard --players "$players" \
        --connections "$connections" --seconds "$seconds" --label "$label"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

echo "== SQLite (one file, WAL, synchronous=full with group commit)"
run_server sqlite --db sqlite --sqlite-path "$work/load.db"

echo "== PostgreSQL 15 (local socket)"
scripts/start-test-postgres.sh >/dev/null
pg_user=$(id -un)
as_postgres() { if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/sh -c "$1"; else sudo -u postgres sh -c "$1"; fi; }
as_postgres "dropdb --if-exists pawvane_load && createdb -O '$pg_user' pawvane_load"
PAWVANE_PG_CONNINFO="dbname=pawvane_load" run_server postgresql --db postgresql

echo "== 3 instances on PostgreSQL behind HAProxy (server/deploy)"
as_postgres "dropdb --if-exists pawvane_load && createdb -O '$pg_user' pawvane_load"
cluster_port=$((port + 100))
export PAWVANE_PG_CONNINFO="dbname=pawvane_load" PAWVANE_SERVER="$server" \
    CLUSTER_DIR="$work/cluster" PROXY_PORT=$cluster_port FIRST_PORT=$((cluster_port + 1)) \
    SERVER_ARGS="--auth-per-address 0 --auth-per-account 0 $bare_scores --threads $((connections * 2 + 16)) --db-connections 24"
# An older build may not run in the cluster (its options, its health answer): then the rest goes on.
if server/deploy/cluster.sh start; then
    "$loadgen" --url "http://127.0.0.1:$cluster_port" --modes cloudsave,leaderboard \
        --players "$players" --connections "$connections" --seconds "$seconds" --label cluster || true
fi
server/deploy/cluster.sh stop || true

echo "== nginx, fixed JSON reply (the HTTP ceiling of this machine's loopback)"
reply='{"hasErrors":false,"scriptData":{}}'
cat >"$work/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events { worker_connections 4096; }
http {
    access_log off;
    keepalive_requests 1000000;
    client_body_temp_path $work/body;
    server {
        listen 127.0.0.1:$port;
        location / { default_type application/json; return 200 '$reply'; }
    }
}
CONF
/usr/sbin/nginx -c "$work/nginx.conf" -p "$work" &
pids+=("$!")
wait_for_port "$port"
"$loadgen" --url "http://127.0.0.1:$port" --modes fixed --connections "$connections" \
    --seconds "$seconds" --label nginx
