#!/usr/bin/env bash
# The real program on a Wayland desktop: the compositor weston (headless,
# with XWayland), first as a user of such a desktop starts it (the program
# finds an X display and uses XWayland), then in a pure Wayland session
# (QT_QPA_PLATFORM=wayland, no X display), driven through the accessibility
# bus as no X tools reach it there.
#
#   scripts/e2e-wayland.sh [PATH-TO-quillar]
#
# Prints "e2e-wayland: ok: ...", "e2e-wayland: FAILED: ... (what was seen)"
# and "e2e-wayland: note: ..." for what the compositor does not allow; exits
# 0 when all checks pass, 1 on any failure, 77 when weston cannot run here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/window/shell/quillar}

e2e_name=e2e-wayland
source "$root/scripts/e2e-lib.sh"
need_tools weston Xwayland xdotool xprop dbus-daemon
use_accessibility_reader "$root"
make_workspace quillar-e2e-wayland
use_private_home
copy_program "$program"

# --- The compositor --------------------------------------------------------

weston --backend=headless-backend.so --xwayland --socket=quillar-wayland --idle-time=0 \
  --width=1280 --height=1024 >"$work/weston.log" 2>&1 &
started+=($!)
weston_pid=$!
xwayland_known() { grep -q 'xserver listening on display' "$work/weston.log" || ! kill -0 "$weston_pid" 2>/dev/null; }
wait_until 15 xwayland_known || true
if ! kill -0 "$weston_pid" 2>/dev/null || [ ! -S "$XDG_RUNTIME_DIR/quillar-wayland" ]; then
  skip "weston did not start: $(grep -m1 -iE 'error|fatal|fail|cannot' "$work/weston.log" || head -c 300 "$work/weston.log")"
fi
xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -1)
[ -n "$xdisplay" ] || skip "weston started without XWayland: $(tail -3 "$work/weston.log")"
export WAYLAND_DISPLAY=quillar-wayland

start_session_bus

# second_start WHAT [VAR=VALUE...]: a second copy ends with status 0 and the
# first goes on.
second_start() {
  local what=$1 first=$pid second status=0
  shift
  start_program --log second.log "$@"
  second=$pid
  pid=$first
  if wait_until 10 exited "$second"; then
    wait "$second" || status=$?
    if [ "$status" -eq 0 ] && running; then
      ok "$what: a second start hands over and ends"
    else
      failed "$what: a second start hands over and ends" "status $status, first copy running: $(running && echo yes || echo no)"
    fi
  else
    failed "$what: a second start ends" "still running after 10 s"
    kill "$second" 2>/dev/null || true
  fi
}

# end_program WHAT: SIGTERM, as a session's end sends it; status 0.
end_program() {
  local status=0
  kill -TERM "$pid"
  if wait_until 10 exited "$pid"; then
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] && ok "$1: SIGTERM ends it with status 0" || failed "$1: SIGTERM ends it" "status $status"
  else
    failed "$1: SIGTERM ends it" "still running after 10 s"
    kill -KILL "$pid" 2>/dev/null || true
  fi
}

# --- Through XWayland ----------------------------------------------------------

# As a Wayland desktop starts a program: both displays known, no platform
# chosen. The program picks the X11 platform, so its window is an X window,
# and the X tools read it on the same display.
export DISPLAY=$xdisplay
start_program --log xwayland.log
if wait_until 20 find_window; then
  ok "with XWayland at hand the program starts on it (X window $window on $xdisplay)"
  size=$(client_size "$window")
  if [ "$size" = 281x452 ]; then ok "XWayland: client area 281x452"; else failed "XWayland: client area" "$size, expected 281x452"; fi
  supported=$(xprop -root _NET_SUPPORTED 2>/dev/null || true)
  if grep -q _NET_WM_STATE_ABOVE <<<"$supported"; then
    if xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then
      ok "XWayland: the window stays on top (_NET_WM_STATE_ABOVE)"
    else
      failed "XWayland: the window stays on top" "no _NET_WM_STATE_ABOVE on it"
    fi
  else
    note "weston's X11 window manager offers no always-on-top (_NET_WM_STATE_ABOVE is not in _NET_SUPPORTED)"
  fi
  corner=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x "," y}')
  note "weston places X11 windows itself: the client area is at $corner on a 1280x1024 output, wherever the program asks"
  note "the headless weston has no seat: nothing is ever activated, so the strip of an inactive window is not reached here"
  second_start "XWayland"
  count=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l)
  [ "$count" -eq 1 ] && ok "XWayland: one program window" || failed "XWayland: one program window" "$count windows"
else
  failed "with XWayland at hand the program shows an X window" "none after 20 s: $(tail -3 "$work/xwayland.log")"
fi
running && end_program "XWayland"
unset DISPLAY

# --- A pure Wayland session -------------------------------------------------

start_program --log wayland.log QT_QPA_PLATFORM=wayland
# No X tool reaches a Wayland window: its size as the accessibility bus
# reports it.
reported_size_is() { size=$("${a11y[@]}" size "$pid" 2>/dev/null) && [ "$size" = "$1" ]; }
if wait_until 20 reported_size_is 281x452; then
  ok "Wayland: the window is shown, 281x452"
else
  failed "Wayland: the window is shown" "size '${size:-none}', running: $(running && echo yes || echo no): $(tail -3 "$work/wayland.log")"
fi

# Commands, pressed as a screen reader's user presses them.
a11y_line_is() { [ "$("${a11y[@]}" line "$pid" 2>/dev/null)" = "$1" ]; }
"${a11y[@]}" press "$pid" 2 Плюс 3 Умножить 4 Вычислить >/dev/null || true
if wait_until 5 a11y_line_is 14; then ok 'Wayland: "2+3*4=" gives 14'; else failed 'Wayland: "2+3*4=" gives 14' "line '$("${a11y[@]}" line "$pid")'"; fi
"${a11y[@]}" press "$pid" 'Очистить строку ввода' 1 Разделить 0 Вычислить >/dev/null || true
alert_says() { "${a11y[@]}" alert "$pid" 2>/dev/null | grep -qxF 'Деление на нуль.'; }
if wait_until 5 alert_says; then
  ok 'Wayland: "1/0=" shows the error box "Деление на нуль."'
  "${a11y[@]}" dismiss "$pid" >/dev/null || true
  alert_gone() { ! "${a11y[@]}" alert "$pid" >/dev/null 2>&1; }
  wait_until 5 alert_gone && ok "Wayland: the error box closes" || failed "Wayland: the error box closes" "still shown"
else
  failed 'Wayland: "1/0=" shows the error box' "$("${a11y[@]}" alert "$pid" 2>&1 | head -3)"
fi
for mode in 'Максимальный размер окна:618x452' 'Минимальный размер окна:281x97' 'Средний размер окна:281x452'; do
  "${a11y[@]}" press "$pid" "${mode%%:*}" >/dev/null || true
  if wait_until 5 reported_size_is "${mode##*:}"; then
    ok "Wayland: \"${mode%%:*}\" gives ${mode##*:}"
  else
    failed "Wayland: \"${mode%%:*}\"" "size ${size:-unknown}, expected ${mode##*:}"
  fi
done
second_start "Wayland" QT_QPA_PLATFORM=wayland
# What Wayland does not allow (placing the window, keeping it on top,
# taking the focus) the program leaves out without a word.
said=$(grep -iE 'not support|wayland' "$work/wayland.log" || true)
if [ -z "$said" ]; then
  ok "Wayland: nothing said about what Wayland does not allow"
else
  failed "Wayland: nothing said about what Wayland does not allow" "${said//$'\n'/ | }"
fi
running && end_program "Wayland"

end_checks
