#!/usr/bin/env bash
# One line of a million characters into a visible protocol of 1, 10 and
# 10,000 short lines, offscreen (quillar_protocol_long_line_bench): "=" on a
# sum that long, and the same line written straight in. Prints each time,
# whether the end of the new line is in view and the process's peak memory;
# fails when one takes a second or more, leaves the end out of view, or does
# not end (the window hangs).
#
#   bench/protocol/long_lines.sh [build-dir]     (default: build-bench)
#
# QUILLAR_LONG_LINE_LIMIT_MS: the longest one may take (default 1000).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
limit_ms=${QUILLAR_LONG_LINE_LIMIT_MS:-1000}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLAR_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" --target quillar_protocol_long_line_bench -- --quiet
program="$build/bench/protocol/quillar_protocol_long_line_bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

status=0
timeout 600 "$program" --benchmark_format=json --benchmark_out="$work/out.json" >/dev/null 2>"$work/err" || status=$?
if [ "$status" -ne 0 ]; then
  [ "$status" -eq 124 ] && echo "did not end within 600 s: the window hangs" || echo "failed (exit $status): $(tail -1 "$work/err")"
  exit 1
fi
python3 - "$work/out.json" "$limit_ms" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
limit = float(sys.argv[2])
failed = False
print("%-16s %10s %10s %10s %10s  %s" % ("benchmark", "ms", "lines", "end_shown", "peak_MB", "verdict"))
for run in runs:
    name = run["name"].split("/iterations")[0].replace("BM_", "")
    problems = []
    if run["real_time"] >= limit:
        problems.append("not under %d ms" % limit)
    if run.get("end_shown", 0) != 1:
        problems.append("the end of the new line is out of view")
    failed = failed or bool(problems)
    print("%-16s %10.1f %10d %10d %10.0f  %s" % (name, run["real_time"], run.get("lines", 0),
          run.get("end_shown", 0), run.get("peak_mb", 0), "; ".join(problems) or "ok"))
sys.exit(1 if failed else 0)
PY
