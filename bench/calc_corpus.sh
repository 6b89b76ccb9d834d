#!/usr/bin/env bash
# Times quillar-calc over the deterministic corpus of 100,000 expressions and
# reports wall time and peak memory, next to merely reading the file.
# usage: bench/calc_corpus.sh [build-dir]   (a Release build with -DQUILLAR_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
[ -f "$build/build.ninja" ] || cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target quillar-calc quillar_corpus -- --quiet
corpus=$(mktemp /tmp/quillar-corpus.XXXXXX)
sums=$(mktemp /tmp/quillar-sum.XXXXXX)
trap 'rm -f "$corpus" "$sums"' EXIT
"$build/bench/quillar_corpus" 100000 > "$corpus"
{ printf '1'; for _ in $(seq 1 999999); do printf '+1'; done; printf '\n'; } > "$sums"

measure() { # label, command...
  local label=$1; shift
  local best=""
  for _ in 1 2 3 4 5; do
    local out
    out=$( { /usr/bin/time -v "$@" > /dev/null; } 2>&1 || true)
    local wall rss
    wall=$(echo "$out" | awk -F': ' '/Elapsed \(wall clock\)/ {print $2}')
    rss=$(echo "$out" | awk -F': ' '/Maximum resident set size/ {print $2}')
    local secs
    secs=$(echo "$wall" | awk -F: '{ if (NF==3) print $1*3600+$2*60+$3; else print $1*60+$2 }')
    if [ -z "$best" ] || awk "BEGIN{exit !($secs < $best)}"; then best=$secs; bestrss=$rss; fi
  done
  printf '%-44s best of 5: %6.3f s, peak RSS %6d KB\n' "$label" "$best" "$bestrss"
}

echo "corpus: $(wc -l < "$corpus") lines, $(wc -c < "$corpus") bytes"
measure "quillar-calc over the corpus" sh -c "LC_ALL=C '$build/cli/quillar-calc' < '$corpus'"
measure "quillar-calc, one sum of 1,000,000 terms" sh -c "LC_ALL=C '$build/cli/quillar-calc' < '$sums'"
measure "wc -l over the corpus (reading it)" sh -c "wc -l < '$corpus'"
