#!/bin/bash
# The engine track workload on our engine and on Godot 3 (Debian's godot3-server, an optional
# measuring tool, not a dependency of the game), in one run: per-frame time, peak resident
# memory and the counts of what happened, which must be the same on both sides.
# Usage: bench/godot/compare.sh [BUILD_DIR] [CHUNKS]   (a release build; CHUNKS 6, 24 or 96)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build/release}
chunks=${2:-6}
bench=$build/bench/engine/bench_engine
[ -x "$bench" ] || { echo "no $bench: build the release preset first" >&2; exit 1; }

ours=$(/usr/bin/time -f "peak_kb=%M" "$bench" --benchmark_filter="TrackWorkload/$chunks/" \
    --benchmark_format=json 2>&1)
# A JSON field of the benchmark's report, as a plain number (it writes 1.776e+03).
field() { grep -m1 "\"$1\"" <<<"$ours" | sed 's/.*: *//; s/,$//' | awk "{printf \"$2\", \$1}"; }
ours_us=$(field real_time %.2f)
ours_kb=$(grep -o 'peak_kb=[0-9]*' <<<"$ours" | cut -d= -f2)
count() { field "$1" %d; }
echo "ours:  chunks=$chunks us_per_frame=$ours_us peak_MB=$(awk "BEGIN{printf \"%.1f\", $ours_kb/1024}")" \
    "enters=$(count enters) exits=$(count exits) pickups=$(count pickups) hits=$(count hits)" \
    "dodges=$(count dodges) recycles=$(count recycles)"

if ! command -v godot3-server > /dev/null; then
    echo "godot: not installed (apt-get install godot3-server to compare)"
    exit 0
fi
theirs=$(/usr/bin/time -f "peak_kb=%M" godot3-server --path "$here" --fixed-fps 60 \
    -s track_workload.gd --chunks "$chunks" 2>&1)
godot_line=$(grep '^godot ' <<<"$theirs")
godot_us=$(grep -o 'us_per_frame=[0-9.]*' <<<"$godot_line" | cut -d= -f2)
godot_kb=$(grep -o 'peak_kb=[0-9]*' <<<"$theirs" | cut -d= -f2)
echo "${godot_line/godot /godot: } peak_MB=$(awk "BEGIN{printf \"%.1f\", $godot_kb/1024}")"
awk "BEGIN{printf \"ours is %.1fx faster per frame, in %.1fx less memory\n\", $godot_us/$ours_us, $godot_kb/$ours_kb}"
