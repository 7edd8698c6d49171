#!/usr/bin/env bash
# Starts Debian's PostgreSQL 15 on this machine for the server tests and the load generator:
# the cluster listens on localhost and its local socket only (Debian's default). Makes a role
# named after the calling user (peer authentication over the socket: no password anywhere) and
# the database pawvane_test it owns. Idempotent.
set -euo pipefail
version=15
user=$(id -un)

as_postgres() {
    if [ "$(id -u)" -eq 0 ]; then
        su postgres -s /bin/sh -c "$1"
    else
        sudo -u postgres sh -c "$1"
    fi
}

if ! pg_lsclusters -h | awk '{print $1" "$2}' | grep -qx "$version main"; then
    pg_createcluster "$version" main >/dev/null
fi
if ! pg_lsclusters -h | awk -v v="$version" '$1 == v && $2 == "main" {print $4}' | grep -qx online; then
    pg_ctlcluster "$version" main start
fi
for _ in $(seq 1 50); do
    as_postgres "pg_isready -q" && break
    sleep 0.2
done
if [ "$(as_postgres "psql -tAc \"SELECT 1 FROM pg_roles WHERE rolname = '$user'\"")" != 1 ]; then
    as_postgres "createuser '$user'"
fi
if [ "$(as_postgres "psql -tAc \"SELECT 1 FROM pg_database WHERE datname = 'pawvane_test'\"")" != 1 ]; then
    as_postgres "createdb -O '$user' pawvane_test"
fi
echo "start-test-postgres: PostgreSQL $version is up; database pawvane_test belongs to $user"
