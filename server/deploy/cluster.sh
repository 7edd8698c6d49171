#!/usr/bin/env bash
# N pawvane-server instances on one PostgreSQL database behind HAProxy, on this machine's
# loopback: the deployment of server/deploy/README.md, for trying it, for its test and for the
# load measurement.
#
#   cluster.sh start        starts INSTANCES instances (ports FIRST_PORT...) and the proxy
#                           (PROXY_PORT); PAWVANE_PG_CONNINFO names the database
#   cluster.sh roll I       restarts instance I with no request lost: out of the proxy, wait
#                           until its requests in progress are answered, stop, start, back in
#   cluster.sh status       the proxy's view of each instance
#   cluster.sh stop         stops the proxy and the instances
#
# Settings (environment): PAWVANE_SERVER (the program; default the release build),
# CLUSTER_DIR (pid files, logs, the proxy's config and admin socket; default
# ${TMPDIR:-/tmp}/pawvane-cluster), INSTANCES (3), PROXY_PORT (18800), FIRST_PORT (18801),
# SERVER_ARGS (more options for every instance), LOG_LEVEL (warning).
# Needs haproxy and socat (scripts/install-deps.sh installs both).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
server=${PAWVANE_SERVER:-$repo/build/release/server/pawvane-server}
dir=${CLUSTER_DIR:-${TMPDIR:-/tmp}/pawvane-cluster}
instances=${INSTANCES:-3}
proxy_port=${PROXY_PORT:-18800}
first_port=${FIRST_PORT:-18801}
haproxy=$(command -v haproxy || echo /usr/sbin/haproxy)

die() {
    echo "cluster.sh: $*" >&2
    exit 1
}

port_of() { echo $((first_port + $1 - 1)); }

# True when the instance on port $1 answers its health request with 200.
healthy() {
    (
        exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
        printf 'GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
        read -r -t 2 _ status _ <&3 && [ "$status" = 200 ]
    ) 2>/dev/null
}

admin() { echo "$1" | socat -t 5 stdio "unix-connect:$dir/haproxy.sock"; }

# Field $2 (a column of HAProxy's "show stat") of instance $1 as the proxy sees it.
proxy_field() {
    admin "show stat" | awk -F, -v sv="i$1" -v f="$2" '
        NR == 1 { sub(/^# /, ""); for (i = 1; i <= NF; i++) col[$i] = i; next }
        $1 == "instances" && $2 == sv { print $(col[f]) }'
}

start_instance() {
    local i=$1 port
    port=$(port_of "$i")
    healthy "$port" && die "something answers on port $port already"
    # The instances' idle connections outlive the proxy's (pool-purge-delay), so an instance
    # never closes a connection the proxy is about to reuse.
    # shellcheck disable=SC2086 # SERVER_ARGS is a list of options
    "$server" --db postgresql --listen 127.0.0.1 --port "$port" --trusted-proxies 127.0.0.1 \
        --keep-alive-seconds 60 --log-level "${LOG_LEVEL:-warning}" ${SERVER_ARGS:-} \
        >>"$dir/i$i.log" 2>&1 </dev/null &
    echo $! >"$dir/i$i.pid"
    for _ in $(seq 1 200); do
        healthy "$port" && return 0
        kill -0 "$(cat "$dir/i$i.pid")" 2>/dev/null || die "instance $i did not start (see $dir/i$i.log)"
        sleep 0.05
    done
    die "instance $i does not answer on port $port"
}

# Stops the processes of the pid files given, all at once, and waits for them. SIGTERM: an
# instance takes no new connections and answers the requests it holds first.
stop_pid_files() {
    local pids=() file pid
    for file in "$@"; do
        [ -f "$file" ] || continue
        pids+=("$(cat "$file")")
        rm -f "$file"
    done
    [ ${#pids[@]} -gt 0 ] || return 0
    kill -TERM "${pids[@]}" 2>/dev/null || true
    for _ in $(seq 1 300); do
        local alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ $alive = 0 ] && return 0
        sleep 0.05
    done
    echo "cluster.sh: processes ${pids[*]} did not all stop in 15 s; killing them" >&2
    kill -KILL "${pids[@]}" 2>/dev/null || true
}

wait_up() {
    for _ in $(seq 1 100); do
        case "$(proxy_field "$1" status)" in UP*) return 0 ;; esac
        sleep 0.1
    done
    die "the proxy does not see instance $1 up"
}

start() {
    [ -n "${PAWVANE_PG_CONNINFO:-}" ] || die "set PAWVANE_PG_CONNINFO to the database's connection string"
    [ -x "$server" ] || die "no server program at $server (build it, or set PAWVANE_SERVER)"
    [ -x "$haproxy" ] || die "haproxy is not installed (scripts/install-deps.sh)"
    command -v socat >/dev/null || die "socat is not installed (scripts/install-deps.sh)"
    mkdir -p "$dir"
    chmod 700 "$dir"
    export PAWVANE_PG_CONNINFO
    # One after the other: the first applies the schema's migrations.
    for i in $(seq 1 "$instances"); do start_instance "$i"; done
    cp "$here/haproxy.cfg" "$dir/haproxy.cfg"
    for i in $(seq 1 "$instances"); do
        echo "    server i$i 127.0.0.1:$(port_of "$i") check" >>"$dir/haproxy.cfg"
    done
    PAWVANE_RUN_DIR="$dir" PAWVANE_PROXY_ADDRESS="127.0.0.1:$proxy_port" \
        "$haproxy" -f "$dir/haproxy.cfg" -D -p "$dir/haproxy.pid" >>"$dir/haproxy.log" 2>&1 ||
        die "haproxy did not start (see $dir/haproxy.log)"
    for i in $(seq 1 "$instances"); do wait_up "$i"; done
    echo "cluster.sh: $instances instances behind http://127.0.0.1:$proxy_port"
}

roll() {
    local i=$1
    [ -f "$dir/i$i.pid" ] || die "instance $i is not running"
    admin "set server instances/i$i state maint" >/dev/null
    # Requests already sent to it are answered there; the proxy sends it no new ones.
    for _ in $(seq 1 300); do
        [ "$(proxy_field "$i" scur)" = 0 ] && break
        sleep 0.05
    done
    stop_pid_files "$dir/i$i.pid"
    PAWVANE_PG_CONNINFO=${PAWVANE_PG_CONNINFO:?set PAWVANE_PG_CONNINFO} start_instance "$i"
    admin "set server instances/i$i state ready" >/dev/null
    wait_up "$i"
    echo "cluster.sh: instance $i restarted"
}

status() {
    admin "show stat" | awk -F, '
        NR == 1 { sub(/^# /, ""); for (i = 1; i <= NF; i++) col[$i] = i; next }
        $1 == "instances" && $2 != "BACKEND" {
            print $2, $(col["status"]), "in progress " $(col["scur"]), "served " $(col["stot"]) }'
}

stop() {
    stop_pid_files "$dir/haproxy.pid" "$dir"/i*.pid
}

case "${1:-}" in
start) start ;;
roll) roll "${2:?which instance (1..$instances)}" ;;
status) status ;;
stop) stop ;;
*) die "usage: cluster.sh start|roll I|status|stop" ;;
esac
