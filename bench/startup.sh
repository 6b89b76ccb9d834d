#!/usr/bin/env bash
# Start-up time and memory of quillar against a bare Qt 6 Widgets window.
#
#   bench/startup.sh [build-dir]        (default: build-bench)
#
# Builds both programs (Release, with the benchmarks), then under Xvfb runs
# each 10 times (QUILLAR_STARTUP_RUNS), alternating, and prints the medians of
# the time from process start to the window being mapped, of the CPU time the
# program had used by then and of the resident memory 2 s later, with their
# ratios and difference, and the load average (wall-clock figures mean little
# on a busy machine; the CPU time is steadier). Targets: quillar's start-up
# at most 1.15 x the bare window's; its memory at most 6 MB above it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${QUILLAR_STARTUP_RUNS:-10}

source scripts/deps.sh
quillar_install_deps

[ -f "$build/build.ninja" ] || cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target quillar bare-window startup-probe -- --quiet

# The X display, with the private HOME and XDG folders of the end-to-end
# runs. A window manager, as on a desktop: the window is mapped once it has
# placed the frame. QUILLAR_STARTUP_WM=none measures on the bare server.
e2e_name=startup
source scripts/e2e-lib.sh
need_tools Xvfb xprop
[ "${QUILLAR_STARTUP_WM:-openbox}" = none ] || need_tools openbox
make_workspace quillar-startup
start_display Xvfb 1280x1024x24 96 "${QUILLAR_STARTUP_WM:-openbox}"

probe="$build/bench/startup/startup-probe"
measure() {  # name program
  local runtime="$work/runtime-$1-$RANDOM"
  mkdir -m 700 "$runtime"
  XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb "$probe" "$2" >>"$work/$1.txt"
}
for i in $(seq $runs); do
  measure bare "$build/bench/startup/bare-window"
  measure quillar "$build/window/shell/quillar"
done

median() {  # file field
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
bare_ms=$(median "$work/bare.txt" startup_ms)
quillar_ms=$(median "$work/quillar.txt" startup_ms)
bare_cpu=$(median "$work/bare.txt" cpu_ms)
quillar_cpu=$(median "$work/quillar.txt" cpu_ms)
bare_kb=$(median "$work/bare.txt" rss_kb)
quillar_kb=$(median "$work/quillar.txt" rss_kb)

all() {  # file field
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | tr '\n' ' '
}
echo "runs: $runs each, display $DISPLAY, window manager ${QUILLAR_STARTUP_WM:-openbox}, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare window: start-up $bare_ms ms (all: $(all "$work/bare.txt" startup_ms)), CPU at map $bare_cpu ms (all: $(all "$work/bare.txt" cpu_ms)), memory $bare_kb kB"
echo "quillar:     start-up $quillar_ms ms (all: $(all "$work/quillar.txt" startup_ms)), CPU at map $quillar_cpu ms (all: $(all "$work/quillar.txt" cpu_ms)), memory $quillar_kb kB"
awk -v q="$quillar_ms" -v b="$bare_ms" -v qc="$quillar_cpu" -v bc="$bare_cpu" -v qk="$quillar_kb" -v bk="$bare_kb" 'BEGIN {
  printf "start-up ratio: %.2f (target <= 1.15)\n", q / b
  if (bc > 0) printf "CPU-at-map ratio: %.2f\n", qc / bc
  printf "memory above bare: %.1f MB (target <= 6 MB)\n", (qk - bk) / 1024
}'
