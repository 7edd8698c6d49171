#!/usr/bin/env bash
# Installs what is missing, builds the game in release and plays it. Extra arguments go to the
# game; without a display it runs headless.
#
# It builds what the README names after this command: the game (with the sound clips it loads)
# and the backend, build/release/server/pawvane-server with the pawvane-replay-worker and
# pawvane-pwhash programs it starts beside it. PAWVANE_BUILD_DIR builds elsewhere, and
# PAWVANE_BUILD_ONLY=1 stops after the build (scripts/check-readme.sh uses both).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${PAWVANE_BUILD_DIR:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target pawvane pawvane-server pawvane-replay-worker pawvane-pwhash
[[ -n "${PAWVANE_BUILD_ONLY:-}" ]] && exit 0
# Without a display and without options the bot plays: on a fresh profile the tutorial, then a
# run to its result and back to the lobby, and a summary line.
if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    set -- --autoplay
fi
exec "$build/src/app/pawvane" "$@"
