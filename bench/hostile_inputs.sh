#!/usr/bin/env bash
# Feeds the real program, under Xvfb with openbox, inputs that once froze
# its window, filled its memory or kept it from starting, and prints for
# each the seconds until the window answered again and the peak resident
# memory of the program (VmHWM).
#
#   bench/hostile_inputs.sh [PATH-TO-quillar] [OUT-DIR]
#
# Default program: build/window/shell/quillar; OUT-DIR (default: a temporary folder,
# removed) keeps a screenshot of each case. A case that does not answer
# within a minute prints "no answer". Each case runs in a fresh copy of the
# program, with HOME and the XDG folders in a temporary folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/window/shell/quillar}

# The X display with openbox, the private HOME and XDG folders, the program's
# copy and the polling helpers of the end-to-end runs.
e2e_name=hostile_inputs
source "$root/scripts/e2e-lib.sh"
need_tools Xvfb openbox xdotool xclip import python3 prlimit
make_workspace quillar-hostile
out=${2:-$work/shots}
mkdir -p "$out"
start_display Xvfb 1024x768x24 96
copy_program "$program"
# At most 4 GB of address space, so that a program that reads without end
# fails there instead of taking the machine's memory.
program_command=(prlimit --as=4294967296 -- "$copy")

# Each case starts without the settings an earlier one left.
start_fresh() {
  rm -f "$settings_file"
  start_program
}
no_other_window() { ! other_window; }
# The window answers when Ctrl+F3 (medium size) and Ctrl+F4 (maximum) take effect.
answers() { xdotool key --window "$window" ctrl+F3 2>/dev/null; size_is 281x452; }
report() { printf '%-58s %s\n' "$1" "$2"; }

# Starts the program in its maximum size, the protocol shown.
start_maximum() {
  start_fresh
  wait_until 30 find_window || { report "$1" "no window"; return 1; }
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" ctrl+F4
  wait_until 5 size_is 618x452
}

# Types a path into the file dialog the last key opened and confirms it.
choose_file() {
  wait_until 10 other_window || return 1
  sleep 0.5
  xdotool type --delay 5 "$1"
  xdotool key Return
}

# 1. The clipboard view showing one line of 50 MB.
head -c 52428800 /dev/zero | tr '\0' '7' >"$work/clip.txt"
case_clipboard() {
  local what="clipboard view, one line of 50 MB"
  start_maximum "$what" || return 0
  xclip -selection clipboard -i <"$work/clip.txt" &
  started+=($!)
  sleep 1
  local begin=$(now_ms)
  xdotool mousemove --window "$window" 485 48 click 1 # "Буфер обмена"
  sleep 0.3
  import -window "$window" "$out/clipboard.png" 2>/dev/null || true
  if wait_until 60 answers; then
    report "$what" "$(( ($(now_ms) - begin) ))  ms to answer, peak $(peak_mb) MB"
  else
    report "$what" "no answer within 60 s, peak $(peak_mb) MB"
  fi
  import -window "$window" "$out/clipboard-after.png" 2>/dev/null || true
  stop_program
}

# 2. Opening an RTF with a 1 MB font name and many bold toggles (F3 in the
# protocol).
write_rtf() { # toggles file
  python3 - "$1" "$2" <<'EOF'
import sys
toggles, path = int(sys.argv[1]), sys.argv[2]
with open(path, 'w') as f:
    f.write('{\\rtf1{\\fonttbl{\\f0 ' + 'N' * 1048576 + ';}}\\f0 ' + '\\b a\\b0 a' * toggles + '}')
EOF
}
case_rtf() { # toggles
  local what="open an RTF, 1 MB font name, $1 bold toggles"
  write_rtf "$1" "$work/font-$1.rtf"
  start_maximum "$what" || return 0
  xdotool mousemove --window "$window" 450 300 click 1 # into the protocol
  xdotool key F3
  local begin=$(now_ms)
  choose_file "$work/font-$1.rtf" || { report "$what" "no file dialog"; stop_program; return 0; }
  if wait_until 120 no_other_window && wait_until 60 answers; then
    report "$what" "$(( $(now_ms) - begin )) ms to answer, peak $(peak_mb) MB"
  else
    report "$what" "no answer, peak $(peak_mb) MB"
  fi
  import -window root "$out/rtf-$1.png" 2>/dev/null || true
  stop_program
}

# 3. Loading a named pipe or /dev/zero as a data file (F3 in the line).
mkfifo "$work/pipe"
case_data_file() { # path label
  local what="load \"$2\" as a data file"
  start_fresh
  wait_until 30 find_window || { report "$what" "no window"; return 0; }
  xdotool windowactivate --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" F3
  local begin=$(now_ms)
  choose_file "$1" || { report "$what" "no file dialog"; stop_program; return 0; }
  # The dialog closes and a message box takes its place.
  if wait_until 60 box_up; then
    report "$what" "$(( $(now_ms) - begin )) ms to the message box, peak $(peak_mb) MB"
  else
    report "$what" "no message box within 60 s, peak $(peak_mb) MB"
  fi
  sleep 0.3
  import -window root "$out/data-$2.png" 2>/dev/null || true
  stop_program
}

# 4. Starting over an empty or damaged single-instance lock file.
case_lock() { # content label
  local what="start over a lock file $2"
  printf '%b' "$1" >"$work/runtime/$title.lock"
  local begin=$(now_ms)
  start_fresh
  shown_or_ended() { find_window || exited; }
  wait_until 30 shown_or_ended || true
  if find_window; then
    report "$what" "window after $(( $(now_ms) - begin )) ms"
  else
    local status=0
    wait "$pid" 2>/dev/null || status=$?
    report "$what" "no window: the program ended with status $status"
  fi
  stop_program
}

case_clipboard
case_rtf 1000
case_rtf 4000
case_data_file "$work/pipe" pipe
case_data_file /dev/zero dev-zero
case_lock '' empty
case_lock '\xff\x00garbage' damaged
[ -z "${2:-}" ] || echo "screenshots in $out"
