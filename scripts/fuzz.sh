#!/usr/bin/env bash
# Builds the fuzz preset (clang-14 with libFuzzer, ASan and UBSan) and runs every fuzz_* program
# for a bounded number of inputs. RUNS overrides the count (default 100000). A program's
# <name>.dict in fuzz/ is used when there is one, and <name>.seeds there names folders (one a
# line, from the project's root) whose files start the corpus. Before fuzzing, the golden run
# journal must replay to its recorded hash in this clang build.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-100000}
scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all
# The golden run journal replays to its recorded hash in this clang build too (the test suite
# checks gcc's builds).
build/fuzz/fuzz/journal_golden_check tests/journal/data/golden-seed5.pvj \
    tests/journal/data/golden-seed5.hash
corpus_root=$(mktemp -d)
trap 'rm -rf "$corpus_root"' EXIT
status=0
for program in build/fuzz/fuzz/fuzz_*; do
    [ -x "$program" ] || continue
    name=$(basename "$program")
    args=(-runs="$runs" -max_total_time=240 -max_len=4096 -timeout=10 -print_final_stats=1)
    dict=fuzz/${name#fuzz_}.dict
    [ -f "$dict" ] && args+=(-dict="$dict")
    seeds=()
    if [ -f "fuzz/${name#fuzz_}.seeds" ]; then
        while read -r folder; do [ -n "$folder" ] && seeds+=("$folder"); done <"fuzz/${name#fuzz_}.seeds"
    fi
    mkdir -p "$corpus_root/$name"
    echo "fuzz: $name, $runs runs"
    if ! "$program" "${args[@]}" "$corpus_root/$name" "${seeds[@]}" 2>"$corpus_root/$name.log"; then
        tail -n 60 "$corpus_root/$name.log" >&2
        status=1
    else
        grep -E 'stat::number_of_executed_units|Done' "$corpus_root/$name.log" || true
    fi
done
exit $status
