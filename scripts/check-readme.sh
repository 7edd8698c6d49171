#!/usr/bin/env bash
# What the README promises a first-time player: after its play command, built here as on a fresh
# machine (into a new folder), the programs it names are there, with every sound clip the game
# plays, and every picture it shows is in docs/. Benchmarks and test programs come from the
# full builds of "Working on it" and are not checked here.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
PAWVANE_BUILD_DIR="$build" PAWVANE_BUILD_ONLY=1 scripts/play.sh

missing=()
for path in $(sed '/^## Working on it/,/^## /d' README.md | grep -o 'build/release/[A-Za-z0-9_./-]*' |
    sort -u); do
    [[ -x "$build/${path#build/release/}" ]] || missing+=("$path")
done
for clip in $(grep -o '{[0-9]*, "[a-z0-9_]*"' src/shell/sound_catalog.h | grep -o '[a-z][a-z0-9_]*'); do
    [[ -f "$build/assets/sounds/$clip.wav" ]] || missing+=("the sound clip $clip")
done
for picture in $(grep -o 'docs/[A-Za-z0-9_.-]*\.png' README.md | sort -u); do
    [[ -f "$picture" ]] || missing+=("$picture")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "check-readme: after the play command these are missing:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
echo "check-readme: the programs, sound clips and pictures the README names are all there"
