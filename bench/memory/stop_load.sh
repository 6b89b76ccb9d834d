#!/usr/bin/env bash
# Times stopping a long data-file load in the real program, under Xvfb with
# openbox: the file dialog is confirmed, INTO seconds later (default 1.5) F3
# asks whether to stop the load, and Return answers Yes. Printed for each
# run: when the question came, the milliseconds from Yes to the message that
# says the load stopped, and the program's resident and peak memory then.
#
#   bench/memory/stop_load.sh [BUILD-DIR] [LINES]
#
# BUILD-DIR (default build) holds the program; LINES (default 40000000,
# about 490 MB) is the size of the data file, one number per line. Each
# size runs RUNS times (default 3) in a fresh copy of the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
lines=${2:-40000000}
runs=${RUNS:-3}
into=${INTO:-1.5}
program=${PROGRAM:-$build/window/shell/quillar}
title='Квиллар'
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "stop_load: $tool is not installed" >&2; exit 77; }
done
[ -x "$program" ] || { echo "stop_load: build $program first" >&2; exit 2; }

source "$root/scripts/e2e-lib.sh"
skip() { echo "stop_load: $1" >&2; exit 77; }
make_workspace quillar-stop-load
start_display Xvfb 1024x768x24 96
poll_interval=0.02
cp "$program" "$work/program/"
copy=$work/program/$(basename "$program")

data=$work/data.txt
seq 1 "$lines" | awk '{printf "%d.25\r\n", $1}' >"$data"
cat "$data" >/dev/null # in the page cache, as a file just written is

visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
find_window() { window=$(xdotool search --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -1); [ -n "$window" ]; }
other_window() { [ -n "$(visible | grep -vx "$window" | head -1)" ]; }
box_named() {
  local w
  for w in $(visible); do
    [ "$w" != "$window" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
question_up() { box_named "$title - Внимание!"; }
message_up() { box_named "$title"; }
memory() { awk '/^VmRSS/ {r = $2} /^VmHWM/ {h = $2} END {printf "resident %d MB, peak %d MB", r / 1024, h / 1024}' "/proc/$pid/status"; }

run_once() {
  rm -f "$work/program/"*.INI
  "$copy" >>"$work/program.log" 2>&1 &
  pid=$!
  started+=($pid)
  wait_until 30 find_window || { echo "no window"; return; }
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  sleep 0.3
  # The keys go to the focused window (XTEST), as a user's do.
  xdotool key F3
  wait_until 10 other_window || { echo "no file dialog"; return; }
  sleep 0.5
  xdotool type --delay 2 "$data"
  local begin asked yes
  begin=$(now_ms)
  xdotool key Return
  sleep "$into"
  if message_up; then
    echo "the load ended within $into s: give more LINES"
  else
    xdotool key F3
    if ! wait_until 10 question_up; then
      echo "no question"
    else
      asked=$(($(now_ms) - begin))
      yes=$(now_ms)
      xdotool key Return
      if wait_until 60 message_up; then
        echo "asked $asked ms into the load; Yes to the message: $(($(now_ms) - yes)) ms; $(memory)"
      else
        echo "no message within 60 s after Yes"
      fi
    fi
  fi
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

size=$(stat -c %s "$data")
for ((i = 1; i <= runs; i++)); do
  printf '%9d lines, %4d MB, run %d: %s\n' "$lines" $((size / 1048576)) "$i" "$(run_once)"
done
