#!/usr/bin/env bash
# Installs what is missing, starts PostgreSQL on loopback for the server's tests, builds the
# tests and runs the whole suite.
# PRESET picks the build (debug by default; release and asan-ubsan also work).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-debug}
scripts/install-deps.sh
scripts/start-test-postgres.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
