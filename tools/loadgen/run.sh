#!/usr/bin/env bash
# Measures the backend on this machine's loopback: pawvane-server on SQLite, then on PostgreSQL,
# then nginx answering a fixed JSON reply of the size of a cloud-save reply (this machine's
# ceiling for HTTP on loopback), all with the same load generator and connection count.
# Bounded: SECONDS_PER_MODE (default 10) per mode, PLAYERS (default 1000) players.
# SERVER=path measures another build of the server (an older one, for a before and after).
# Installs Debian's nginx for the last step when it is missing; nothing else depends on it.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${SECONDS_PER_MODE:-10}
players=${PLAYERS:-1000}
connections=${CONNECTIONS:-32}
port=${PORT:-18700}

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pawvane-server pawvane-loadgen >/dev/null
server=${SERVER:-build/release/server/pawvane-server}
loadgen=build/release/tools/loadgen/pawvane-loadgen
work=$(mktemp -d)
pids=()
cleanup() {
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
    "$server" --port "$port" --log-level warning --auth-per-address 0 --auth-per-account 0 \
        --threads $((connections * 2 + 16)) --db-connections 64 "$@" &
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

echo "== nginx, fixed JSON reply (the HTTP ceiling of this machine's loopback)"
if ! command -v nginx >/dev/null 2>&1 && [ ! -x /usr/sbin/nginx ]; then
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends nginx-light >/dev/null
    else
        echo "run.sh: nginx is not installed and this is not root; skipping the ceiling" >&2
        exit 0
    fi
fi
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
