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

if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLAR_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" --target quillar bare-window startup-probe -- --quiet

display=
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
work=$(mktemp -d)
trap 'kill $wm 2>/dev/null || true; kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# A window manager, as on a desktop: the window is mapped once it has placed
# the frame. QUILLAR_STARTUP_WM=none measures on the bare server.
if [ "${QUILLAR_STARTUP_WM:-openbox}" = openbox ]; then
  command -v openbox >/dev/null || { echo "openbox is missing (QUILLAR_STARTUP_WM=none runs without it)" >&2; exit 1; }
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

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
echo "runs: $runs each, display $display, window manager ${QUILLAR_STARTUP_WM:-openbox}, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare window: start-up $bare_ms ms (all: $(all "$work/bare.txt" startup_ms)), CPU at map $bare_cpu ms (all: $(all "$work/bare.txt" cpu_ms)), memory $bare_kb kB"
echo "quillar:     start-up $quillar_ms ms (all: $(all "$work/quillar.txt" startup_ms)), CPU at map $quillar_cpu ms (all: $(all "$work/quillar.txt" cpu_ms)), memory $quillar_kb kB"
awk -v q="$quillar_ms" -v b="$bare_ms" -v qc="$quillar_cpu" -v bc="$bare_cpu" -v qk="$quillar_kb" -v bk="$bare_kb" 'BEGIN {
  printf "start-up ratio: %.2f (target <= 1.15)\n", q / b
  if (bc > 0) printf "CPU-at-map ratio: %.2f\n", qc / bc
  printf "memory above bare: %.1f MB (target <= 6 MB)\n", (qk - bk) / 1024
}'
