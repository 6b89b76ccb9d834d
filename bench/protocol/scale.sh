#!/usr/bin/env bash
# The protocol window at a million lines, offscreen: every benchmark of
# quillar_protocol_scale_bench in a process of its own, under a time limit.
# Prints each command's time and the process's peak memory, and fails when a
# command takes longer than the limit, does not end (the window hangs), or
# leaves the protocol without its lines or its end out of view.
#
#   bench/protocol/scale.sh [build-dir] [lines]     (defaults: build-bench, 1000000)
#
# QUILLAR_SCALE_LIMIT_MS: the longest a command may take (default 8000; the
# figures of a quiet two-core machine are well below it).
# QUILLAR_SCALE_TIMEOUT: seconds before a benchmark process counts as hung
# (default 300; it also builds the protocol it works on).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
lines=${2:-1000000}
limit_ms=${QUILLAR_SCALE_LIMIT_MS:-8000}
timeout_s=${QUILLAR_SCALE_TIMEOUT:-300}

[ -f "$build/build.ninja" ] || cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target quillar_protocol_scale_bench -- --quiet
program="$build/bench/protocol/quillar_protocol_scale_bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
runtime="$work/runtime"
mkdir -m 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

failed=0
printf '%-12s %12s %10s %10s  %s\n' command ms peak_MB lines verdict
for name in append evaluate save open open_large paste restore scroll_end wrap_toggle; do
  out="$work/$name.json"
  status=0
  timeout "$timeout_s" "$program" --lines="$lines" --benchmark_filter="^BM_${name}/" \
    --benchmark_format=json --benchmark_out="$out" >/dev/null 2>"$work/$name.err" || status=$?
  if [ "$status" -eq 124 ]; then
    printf '%-12s %12s %10s %10s  %s\n' "$name" - - - "did not end within ${timeout_s} s: the window hangs"
    failed=1
    continue
  fi
  if [ "$status" -ne 0 ] || [ ! -s "$out" ]; then
    printf '%-12s %12s %10s %10s  %s\n' "$name" - - - "failed (exit $status): $(tail -1 "$work/$name.err")"
    failed=1
    continue
  fi
  verdict=$(python3 - "$out" "$limit_ms" "$lines" <<'EOF'
import json, sys
run = json.load(open(sys.argv[1]))["benchmarks"][0]
limit, lines = float(sys.argv[2]), int(sys.argv[3])
ms = run["real_time"]
problems = []
if "error_message" in run:
    problems.append(run["error_message"])
if ms > limit:
    problems.append("over %d ms" % limit)
if run.get("lines", 0) < lines:
    problems.append("%d lines" % run.get("lines", 0))
if run.get("end_shown", 1) != 1:
    problems.append("the end is not shown")
print("%.1f %.0f %d %s" % (ms, run.get("peak_mb", 0), run.get("lines", 0), "; ".join(problems) or "ok"))
EOF
)
  read -r ms peak count rest <<<"$verdict"
  printf '%-12s %12s %10s %10s  %s\n' "$name" "$ms" "$peak" "$count" "$rest"
  [ "$rest" = ok ] || failed=1
done
exit "$failed"
