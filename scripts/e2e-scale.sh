#!/usr/bin/env bash
# The real program at the scales of today's screens, on Xvfb with openbox:
# the scale factors 1.25, 1.5 and 2 (QT_SCALE_FACTOR), a per-screen factor
# (QT_SCREEN_SCALE_FACTORS) and a screen of 192 dots to the inch (Xft.dpi).
# In each, the client area of every size mode is the design's size times
# the factor, and the stored window position is applied only at the scale
# it was taken at.
#
#   scripts/e2e-scale.sh [PATH-TO-quillar]
#
# Prints "e2e-scale: ok: ..." or "e2e-scale: FAILED: ... (what was seen)"
# per check; exits 0 when all pass, 1 on any failure, 77 when no X display
# server could be started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/window/shell/quillar}

e2e_name=e2e-scale
source "$root/scripts/e2e-lib.sh"
need_tools Xvfb openbox xdotool xprop xwininfo xrdb
make_workspace quillar-e2e-scale
copy_program "$program"

size_near() { near "$(client_size "$window")" "$1" "$2"; }
framed() { frame_corner "$window" >/dev/null; }
# The frame's corner, a pixel either way: a corner computed in the scaled
# pixels of a screen with an odd frame lands on one of two device pixels.
corner_near() { local corner; corner=$(frame_corner "$window") && near "$corner" "$1" 1; }
close_program() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  wait_until 10 exited || {
    failed "$1: the program closes" "still running after 10 s"
    kill "$pid" 2>/dev/null || true
  }
}

# The design's client size times a factor, rounded: 281 x 452 at 1.25 is
# 351 x 565.
scaled() {
  awk -v s="$1" -v f="$2" 'BEGIN { split(s, d, "x"); printf "%dx%d\n", int(d[1] * f + 0.5), int(d[2] * f + 0.5) }'
}
# Whether two sizes or corners ("AxB", "A,B") agree. At a factor that is not
# whole Qt rounds a window's edges, not its size, to the screen's pixels, so
# a width of 618 x 1.5 = 927 comes out as 926 or 927 by where the window
# stands: a pixel either way is allowed there, none at a whole factor.
near() {
  local a=${1//[x,]/ } b=${2//[x,]/ } slack=$3
  awk -v a="$a" -v b="$b" -v s="$slack" 'BEGIN { split(a, p, " "); split(b, q, " ");
    d1 = p[1] - q[1]; d2 = p[2] - q[2]; exit !(d1 <= s && -d1 <= s && d2 <= s && -d2 <= s) }'
}
slack_for() { awk -v f="$1" 'BEGIN { print (f == int(f)) ? 0 : 1 }'; }

# check_modes WHAT FACTOR [VAR=VALUE...]: starts the program, checks the
# client area of the medium, minimum and maximum modes, closes it.
check_modes() {
  local what=$1 factor=$2 mode key design expected
  shift 2
  start_program "$@"
  if ! wait_until 20 find_window; then
    failed "$what: the program shows its window" "no window after 20 s: $(tail -3 "$work/program.log")"
    return 0
  fi
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  for mode in medium:F3:281x452 minimum:F2:281x97 maximum:F4:618x452; do
    IFS=: read -r mode key design <<<"$mode"
    xdotool key "ctrl+$key"
    expected=$(scaled "$design" "$factor")
    if wait_until 5 size_near "$expected" "$(slack_for "$factor")"; then
      ok "$what: $mode mode, client area $(client_size "$window") for $design"
    else
      failed "$what: $mode mode" "client area $(client_size "$window"), expected $expected"
    fi
  done
  xdotool key ctrl+F3
  close_program "$what"
}

# --- A screen of 96 dots to the inch, scaled by Qt ------------------------

start_display Xvfb 2560x1600x24 96
for factor in 1.25 1.5 2; do
  check_modes "QT_SCALE_FACTOR=$factor" "$factor" QT_SCALE_FACTOR="$factor"
done
check_modes "QT_SCREEN_SCALE_FACTORS=2" 2 QT_SCREEN_SCALE_FACTORS=2

# The stored position across a change of scale: a position taken at one
# scale is in the pixels of that scale; at another the window centres
# itself, and at the scale of the position it is placed there again.
printf '%s\r\n' '[Настройки программы Квиллар]' 'FormVersion=0' 'PixelsPerInch=96' 'NormPos=57,83,340,554' \
  'RB1_Checked=True' 'RB2_Checked=False' 'ChB6_State=cbUnchecked' | iconv -f UTF-8 -t CP1251 >"$settings_file"
placed_at() {
  local what=$1 expected=$2
  if wait_until 20 find_window && wait_until 5 framed && wait_until 5 corner_near "$expected"; then
    ok "$what: the frame at $(frame_corner "$window") for $expected"
  else
    failed "$what" "frame at $(frame_corner "${window:-0}" 2>/dev/null || echo none), expected $expected"
  fi
}
start_program
placed_at "a position stored at 96 dots to the inch, started at scale 1" 57,83
close_program "scale 1"
start_program QT_SCALE_FACTOR=2
if wait_until 20 find_window && wait_until 5 framed; then
  frame=$(frame_size "$window")
  centred="$(((2560 - ${frame%x*}) / 2)),$(((1600 - ${frame#*x}) / 2))"
  placed_at "the same position started at scale 2 is not applied: the window centres" "$centred"
  xdotool windowmove "$window" 40 50
  moved() { [ "$(frame_corner "$window")" != "$centred" ]; }
  wait_until 5 moved || true
  left_at=$(frame_corner "$window")
  close_program "scale 2"
  if [ "$(setting PixelsPerInch)" = PixelsPerInch=192 ]; then
    ok "closed at scale 2, the file says PixelsPerInch=192"
  else
    failed "closed at scale 2, the file says PixelsPerInch=192" "$(setting PixelsPerInch)"
  fi
  start_program QT_SCALE_FACTOR=2
  placed_at "started at scale 2 again: where it was left" "$left_at"
  close_program "scale 2 again"
else
  failed "the program shows its window at scale 2" "no framed window after 20 s"
fi
rm -f "$settings_file"

# --- A screen of 192 dots to the inch ---------------------------------------

kill "$xserver_pid" 2>/dev/null || true
wait "$xserver_pid" 2>/dev/null || true
start_display Xvfb 2560x1600x24 192
check_modes "a screen of 192 dots to the inch" 2

end_checks
