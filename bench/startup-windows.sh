#!/usr/bin/env bash
# Start-up of the Windows program under Wine against a bare Qt 6 Widgets
# window under Wine (the same bare window as bench/startup.sh, built for
# Windows), on Xvfb with openbox.
#
#   bench/startup-windows.sh [RUNS]        (default: 10 each, alternating)
#
# Builds both for Windows in build-windows-bench (scripts/windows-build.sh,
# tests left out) and the Linux probe in build-bench, puts the bare window
# beside quillar.exe so that both load the same Qt DLLs, and runs them
# alternately through the probe (bench/startup/StartupProbe.cpp: from the
# start of the Wine process to the map of its first window, and the CPU
# time of the process by then). One Wine server serves every run; a first
# run of each, not counted, leaves Wine and the DLLs in the file cache.
# Prints the medians and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-10}
windows=$root/build-windows-bench
linux=$root/build-bench

source scripts/deps.sh
QUILLAR_PACKAGES=(wine64 fonts-wine xvfb openbox x11-utils libx11-dev)
quillar_install_deps

JOBS=${JOBS:-$(nproc)} scripts/windows-build.sh "$windows" -DQUILLAR_BUILD_BENCH=ON -DQUILLAR_BUILD_TESTS=OFF
cp "$windows/bench/startup/bare-window.exe" "$windows/deploy/"
if [ ! -f "$linux/build.ninja" ]; then
  cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLAR_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$linux" --target startup-probe -- --quiet
probe=$linux/bench/startup/startup-probe

work=$(mktemp -d)
display=
for n in $(seq 100 139); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=-all WINEPREFIX=$work/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=
trap '"$wineserver" -k >/dev/null 2>&1 || true; kill $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=:$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

"$wine" wineboot --init >/dev/null 2>&1 || true
"$wineserver" -w
cp /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/sserife.fon "$WINEPREFIX/drive_c/windows/Fonts/"
"$wineserver" -p
"$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# The program keeps no settings file there (nothing asks it to): every
# start is a first start.
measure() { # name program
  "$probe" "$wine" "$2" >>"$work/$1.txt" 2>>"$work/probe.log" || echo "$1: $(tail -1 "$work/probe.log")" >&2
}
"$probe" "$wine" "$windows/deploy/bare-window.exe" >/dev/null 2>&1 || true
"$probe" "$wine" "$windows/deploy/quillar.exe" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
  measure bare "$windows/deploy/bare-window.exe"
  measure quillar "$windows/deploy/quillar.exe"
done

median() { # file field
  sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'
}
all() { sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1" | tr '\n' ' '; }
bare_ms=$(median "$work/bare.txt" startup_ms)
quillar_ms=$(median "$work/quillar.txt" startup_ms)
bare_cpu=$(median "$work/bare.txt" cpu_ms)
quillar_cpu=$(median "$work/quillar.txt" cpu_ms)
echo "Wine $("$wine" --version 2>/dev/null), runs: $runs each, alternating, display :$display with openbox, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "bare window under Wine: start-up $bare_ms ms (all: $(all "$work/bare.txt" startup_ms)), CPU at map $bare_cpu ms"
echo "quillar.exe under Wine: start-up $quillar_ms ms (all: $(all "$work/quillar.txt" startup_ms)), CPU at map $quillar_cpu ms"
awk -v q="$quillar_ms" -v b="$bare_ms" -v qc="$quillar_cpu" -v bc="$bare_cpu" 'BEGIN {
  printf "start-up ratio under Wine: %.2f\n", q / b
  if (bc > 0) printf "CPU-at-map ratio under Wine: %.2f\n", qc / bc
}'
