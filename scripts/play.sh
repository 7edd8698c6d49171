#!/usr/bin/env bash
# Installs what is missing, builds the game in release and plays it. Extra arguments go to the
# game; without a display it runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pawvane
exec build/release/src/app/pawvane "$@"
