#!/usr/bin/env bash
# Installs what is missing, builds the tests and runs the whole suite.
# PRESET picks the build (debug by default; release and asan-ubsan also work).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-debug}
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
