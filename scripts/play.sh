#!/usr/bin/env bash
# Installs what is missing, builds the game in release and plays it. Extra arguments go to the
# game; without a display it runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pawvane
# Without a display and without options the bot plays: on a fresh profile the tutorial, then a
# run to its result and back to the lobby, and a summary line.
if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    set -- --autoplay
fi
exec build/release/src/app/pawvane "$@"
