#!/usr/bin/env bash
# Times the real program loading big statistics data files (F3 in the
# expression line), under Xvfb with openbox: for each size, the milliseconds
# from confirming the file dialog to the message box that reports the load,
# the program's CPU time meanwhile (the figure to trust on a busy machine),
# the peak resident memory of the program (VmHWM), and whether the window
# answered a key (Ctrl+F4, the maximum size) pressed 300 ms into the load
# before the load ended.
#
#   bench/memory/load_data_file.sh [BENCH-BUILD-DIR] [LINES...]
#
# BENCH-BUILD-DIR (default build-bench) is a tree configured with
# -DQUILLAR_BUILD_BENCH=ON; its quillar_gen_data_file writes the files and its
# program is timed (PROGRAM=path times another). Default sizes: 1000000 and 13000000 lines (about 7.7 MB
# and 100 MB). Each size runs RUNS times (default 3) in a fresh copy of the
# program. PERF_OUT=file records a perf profile of the program from the
# file dialog's confirmation to the message (the last run's).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build-bench}" && pwd)
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000000 13000000)
runs=${RUNS:-3}
program=${PROGRAM:-$build/window/shell/quillar}
generator=$build/bench/memory/quillar_gen_data_file

# The X display with openbox, the private HOME and XDG folders, the program's
# copy and the polling helpers of the end-to-end runs.
e2e_name=load_data_file
source "$root/scripts/e2e-lib.sh"
need_tools Xvfb openbox xdotool
[ -x "$program" ] && [ -x "$generator" ] || { echo "load_data_file: build $program and $generator first" >&2; exit 2; }
make_workspace quillar-load
start_display Xvfb 1024x768x24 96
# The times are taken by polling: every 20 ms.
poll_interval=0.02
copy_program "$program"

cpu_ms() { awk -v tck="$(getconf CLK_TCK)" '{printf "%d", ($14 + $15) * 1000 / tck}' "/proc/$pid/stat" 2>/dev/null || echo 0; }

run_once() { # file
  rm -f "$settings_file"
  start_program
  wait_until 30 find_window || { echo "no window"; return; }
  # A run before may have left the maximum size in the settings: start
  # from the medium size.
  xdotool key --window "$window" ctrl+F3 2>/dev/null || true
  wait_until 5 size_is 281x452 || { echo "the window does not take the medium size"; return; }
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.3
  xdotool key --window "$window" F3
  wait_until 10 other_window || { echo "no file dialog"; return; }
  sleep 0.5
  xdotool type --delay 2 "$1"
  local begin perf=
  if [ -n "${PERF_OUT:-}" ]; then
    perf record -q -F 999 -g -p "$pid" -o "$PERF_OUT" 2>/dev/null &
    perf=$!
    sleep 0.5
  fi
  local cpu_before
  cpu_before=$(cpu_ms)
  begin=$(now_ms)
  xdotool key Return
  # 300 ms into the load, Ctrl+F4 asks for the maximum size (the program
  # starts in another): a window that answers takes it before the message
  # box is up. A load that ends sooner is timed to its message: the key
  # is not sent.
  local asked answer="no (the message box came first)"
  until box_up || [ "$(now_ms)" -ge $((begin + 300)) ]; do sleep 0.02; done
  if ! box_up; then
    asked=$(now_ms)
    xdotool key --window "$window" ctrl+F4 2>/dev/null || true
    resized_or_done() { size_is 618x452 || box_up; }
    wait_until 120 resized_or_done || true
    box_up || answer="in $(( $(now_ms) - asked )) ms"
  else
    answer="not asked (the load ended within 300 ms)"
  fi
  wait_until 120 box_up || { echo "no message within 120 s, peak $(peak_mb) MB"; stop_program; return; }
  local took=$(( $(now_ms) - begin )) cpu=$(( $(cpu_ms) - cpu_before ))
  [ -z "$perf" ] || { kill -INT "$perf"; wait "$perf" 2>/dev/null || true; }
  echo "$took ms to the message ($cpu ms of CPU), peak $(peak_mb) MB, a key during the load answered: $answer"
  stop_program
}

for lines in "${sizes[@]}"; do
  file=$work/data-$lines.txt
  "$generator" "$file" "$lines"
  size=$(stat -c %s "$file")
  cat "$file" >/dev/null # in the page cache, as a file just written is
  for ((i = 1; i <= runs; i++)); do
    printf '%9d lines, %4d MB, run %d: %s\n' "$lines" $((size / 1048576)) "$i" "$(run_once "$file")"
  done
done
