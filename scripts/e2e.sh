#!/usr/bin/env bash
# End-to-end check of the real program on a real X display: starts Xvfb, a
# window manager (openbox) and the program as a user would, drives it with
# xdotool and reads back through the X server (window geometry, activation,
# the clipboard with xclip) and, for texts X cannot give (a message box's
# text, the history list), through the accessibility bus.
#
#   scripts/e2e.sh [PATH-TO-quillar [PATH-TO-early-clicks]]
#
# Default program: build/window/shell/quillar, and the early-clicks tool
# (tests/window/e2e/EarlyClicks.cpp) of the same build tree. The program runs from a copy in a
# fresh temporary folder, with HOME and the XDG folders there too, so the run
# touches neither the build tree nor the user's settings.
#
# Prints "e2e: ok: ..." or "e2e: FAILED: ... (what was seen)" per check;
# exits 0 when all pass, 1 on any failure, 77 when no X display server could
# be started. QUILLAR_E2E_XSERVER names the X server to run (default Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/window/shell/quillar}
early_clicks=${2:-$(dirname "$program")/../../tests/window/e2e/early-clicks}
xserver=${QUILLAR_E2E_XSERVER:-Xvfb}

e2e_name=e2e
source "$root/scripts/e2e-lib.sh"
command -v "$xserver" >/dev/null || skip "no X display server could be started ($xserver is not installed)"
need_tools openbox xdotool xclip xprop dbus-daemon
use_accessibility_reader "$root"
make_workspace quillar-e2e

# --- The display ---------------------------------------------------------

start_display "$xserver" 1024x768x24 96

start_session_bus

# --- The program ---------------------------------------------------------

copy_program "$program"

wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }
state_is() { [ "$(wm_state "$1")" = "$2" ]; }

corner_is() { [ "$(frame_corner "$window")" = "$1" ]; }

# Sends SIGTERM, as a logout does, and checks that the program ends with
# status 0 after writing the given settings lines (KEY=VALUE).
expect_saved_by_sigterm() {
  local what=$1 status=0 line missing=()
  shift
  kill -TERM "$pid"
  if ! wait_until 10 exited "$pid"; then
    failed "$what" "still running after 10 s"
    kill -KILL "$pid" 2>/dev/null || true
    return 0
  fi
  wait "$pid" || status=$?
  for line in "$@"; do
    [ "$(setting "${line%%=*}")" = "$line" ] || missing+=("$line")
  done
  if [ "$status" -eq 0 ] && [ ${#missing[@]} -eq 0 ]; then
    ok "$what"
  else
    failed "$what" "status $status, the settings file lacks: ${missing[*]:-nothing}"
  fi
}

# The main window's shown controls as a screen reader reads them
# (role|name|description|value|states); passes when none is without a name
# and every given line is among them.
expect_controls() {
  local what=$1 unnamed missing=()
  shift
  controls_as_expected() {
    local line
    controls=$("${a11y[@]}" controls "$pid" 2>/dev/null) || return 1
    unnamed=$(awk -F'|' '$2 == ""' <<<"$controls")
    missing=()
    for line in "$@"; do grep -qxF -- "$line" <<<"$controls" || missing+=("$line"); done
    [ -z "$unnamed" ] && [ ${#missing[@]} -eq 0 ]
  }
  if wait_until 5 controls_as_expected "$@"; then
    ok "$what ($(wc -l <<<"$controls") controls)"
  else
    failed "$what" "without a name: '${unnamed//$'\n'/; }'; not found: ${missing[*]:-none}"
  fi
}

# Presses Tab from the expression line and reads the name of the control
# that has the focus after each press; passes when the names are the given
# ones in order.
expect_tab_walk() {
  local what=$1 seen=() previous='' name
  shift
  focused_name() { "${a11y[@]}" focused "$pid" 2>/dev/null | cut -d'|' -f2; }
  focus_moved() { name=$(focused_name) && [ -n "$name" ] && [ "$name" != "$previous" ]; }
  xdotool key Escape
  wait_until 5 focus_moved || name=
  seen+=("$name")
  previous=$name
  while [ ${#seen[@]} -lt $# ]; do
    xdotool key Tab
    wait_until 3 focus_moved || name="(stays at $previous)"
    seen+=("$name")
    previous=$name
  done
  local expected
  expected=$(printf '%s, ' "$@")
  local got
  got=$(printf '%s, ' "${seen[@]}")
  if [ "$got" = "$expected" ]; then
    ok "$what"
  else
    failed "$what" "focus went ${got%, }; expected ${expected%, }"
  fi
}

start_program
expect_window "the program shows its window"
activate "$window" || fatal "the program's window can be activated" "active window $(xdotool getactivewindow 2>/dev/null)"
main_window=$window
expect_size "the first start opens in the medium mode" 281x452
expect_centred_start 1024x768

# 1. An evaluation.
evaluate '2+2'
expect_line '"2+2" Enter gives "4"' 4

# 2. An evaluation error: the error box, then the program goes on.
evaluate '1/0'
if wait_until 5 box_up; then
  box_text() { text=$("${a11y[@]}" alert "$pid" 2>/dev/null); }
  wait_until 5 box_text || text=
  if grep -qxF 'Деление на нуль.' <<<"$text"; then
    ok '"1/0" Enter shows the error box "Деление на нуль."'
  else
    failed '"1/0" Enter shows the error box "Деление на нуль."' "the box says '${text//$'\n'/ | }'"
  fi
  activate "$box" || true
  xdotool key Return
  box_gone() { ! xdotool search --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | grep -qx "$box"; }
  if wait_until 5 box_gone; then
    ok "Enter closes the error box"
  else
    failed "Enter closes the error box" "the box is still shown"
    xdotool key --window "$box" Escape || true
  fi
else
  failed '"1/0" Enter shows the error box' "no second window titled $title"
fi
running || fatal "the program goes on after the error box" "it has ended"
wait_until 5 active_is "$main_window" || activate "$main_window" || true
evaluate '3*3'
expect_line 'after the error box "3*3" Enter gives "9"' 9

# 3. The size modes through their keys; in each, what a screen reader finds
# on the accessibility bus: every shown control has a name, and a few
# names, roles, descriptions and states by value.
xdotool key ctrl+F2
expect_size "Ctrl+F2, minimum size" 281x97
expect_controls "minimum size: every shown control has a name" \
  'check box|Минимальный размер окна|Свернуть (Ctrl+F2)||checked' \
  'combo box|Cos|Список зарезервированных функций||disabled' \
  'text|Строка ввода выражения|Строка ввода выражения||editable'
xdotool key ctrl+F4
expect_size "Ctrl+F4, maximum size" 618x452
expect_controls "maximum size: every shown control has a name" \
  'check box|Максимальный размер окна|Развернуть (Ctrl+F4)||checked' \
  'push button|Квадратный корень|Извлечение квадратного корня||' \
  'push button|Список констант|Список констант (Ctrl+K)||' \
  'spin button|Точность вычисления|Установка точности вычисления|6|' \
  'radio button|Градусы  ( Deg )|Задание аргумента тригонометрических функций||checked' \
  'radio button|Радианы ( Rad )|Задание аргумента тригонометрических функций||' \
  'check box|Центрировать окно|Окно центрируется при смене размера||checked' \
  'text|Протокол|Окно протокола||editable,multi-line'
expect_tab_walk "Tab walks the maximum window group by group" \
  'Строка ввода выражения' Cos 'Сохранять параметры' 'Градусы  ( Deg )' 'Вести список выражений' \
  'Экспоненциальная нотация' 'Денежное представление' 'Протокол' 'Вести протокол' 'Перенос выражений' \
  'Использовать звук' 'Центрировать окно' 'Протокол' 'Строка ввода выражения'
xdotool key ctrl+F3
expect_size "Ctrl+F3, medium size" 281x452
expect_controls "medium size: every shown control has a name" \
  'check box|Средний размер окна|Свернуть (Ctrl+F3)||checked' \
  'combo box|Cos|Список зарезервированных функций||' \
  'push button|Вычислить|Произвести расчет (Enter)||'
# A size button pressed as a screen reader presses it runs its command.
if "${a11y[@]}" press "$pid" 'Минимальный размер окна' >/dev/null; then
  expect_size 'the accessible press of "Минимальный размер окна": minimum size' 281x97
else
  failed 'the accessible press of "Минимальный размер окна"' "no such button on the accessibility bus"
fi
xdotool key ctrl+F3
expect_size "Ctrl+F3, medium size again" 281x452

# 4. Another application's window takes the activation, then gives it back.
expect_inactive_strip 281x452

# 5. A second start brings the first copy forward, also from minimized, and
# ends.
xdotool key ctrl+m
if wait_until 5 state_is "$main_window" Iconic && sleep 0.5 && state_is "$main_window" Iconic; then
  ok "Ctrl+M minimizes the window"
else
  failed "Ctrl+M minimizes the window" "window state $(wm_state "$main_window")"
fi
expect_second_start_ends 10
forward() { state_is "$main_window" Normal && active_is "$main_window"; }
if wait_until 5 forward; then
  ok "a second start restores the first window and brings it forward"
else
  failed "a second start restores the first window and brings it forward" \
    "window state $(wm_state "$main_window"), active window $(xdotool getactivewindow 2>/dev/null), program window $main_window"
fi
expect_one_window
expect_size "the first window after the second start" 281x452

# 6. Saving on, close, start again: the line and the history come back.
xdotool key ctrl+F4
expect_size "Ctrl+F4 before the settings" 618x452
# "Сохранять параметры": the settings group at 288,0, its panel at 8,16,
# the switch at 8,8 in it.
xdotool mousemove --window "$main_window" 314 32 click 1
saving_on() { [ "$("${a11y[@]}" checked "$pid" 'Сохранять параметры' 2>/dev/null)" = checked ]; }
if wait_until 5 saving_on; then
  ok 'a click on "Сохранять параметры" checks it'
else
  failed 'a click on "Сохранять параметры" checks it' "$("${a11y[@]}" checked "$pid" 'Сохранять параметры' 2>/dev/null || echo 'switch not found')"
fi
activate "$main_window" || true
evaluate '12*3'
xdotool type --delay 20 '+1'
expect_line '"12*3" Enter, then "+1": the line "36+1" before closing' '36+1'
xdotool key alt+F4
if wait_until 10 exited "$pid"; then
  ok "the close key ends the program"
else
  fatal "the close key ends the program" "still running after 10 s"
fi

if [ -f "$settings_file" ]; then
  text=$(iconv -f CP1251 -t UTF-8 "$settings_file" 2>&1 || true)
  missing=()
  for line in '[Настройки программы Квиллар]' 'RB1_Checked=True' 'RSB19_Down=True' 'CB1_Text=36+1' \
    '[Настройки программы Квиллар.CB1_Items]' 'Count=4' 'Item0=2+2' 'Item1=1/0' 'Item2=3*3' 'Item3=12*3'; do
    grep -qxF "$line"$'\r' <<<"$text" || missing+=("$line")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    ok "closing writes the settings file (Windows-1251, CR LF)"
  else
    failed "closing writes the settings file (Windows-1251, CR LF)" "no line ${missing[*]}"
  fi
else
  failed "closing writes the settings file" "no $(basename "$settings_file") beside the program: $(ls "$work/program")"
fi

start_program
expect_window "the program starts again"
activate "$window" || fatal "the restarted program can be activated" "active window $(xdotool getactivewindow 2>/dev/null)"
main_window=$window
expect_size "the restarted program comes back in the maximum mode" 618x452
expect_line 'the restarted program restores the line "36+1"' '36+1'
history_known() { history=$("${a11y[@]}" history "$pid" 2>/dev/null); }
wait_until 5 history_known || history=
expected_history=$'2+2\n1/0\n3*3\n12*3'
if [ "$history" = "$expected_history" ]; then
  ok "the restarted program restores the history 2+2, 1/0, 3*3, 12*3"
else
  failed "the restarted program restores the history" "items '${history//$'\n'/, }'"
fi
xdotool key alt+F4
wait_until 10 exited "$pid" || failed "the restarted program closes" "still running after 10 s"

# 7. The window comes back where it was left, five starts in a row; one of
# them ends with SIGTERM, as a logout ends it.
start_program
expect_window "the program starts for the placement checks"
activate "$window" || true
main_window=$window
# "Центрировать окно" off: the settings group at 288,0, the switch at
# 184,139 in it.
xdotool mousemove --window "$main_window" $((288 + 184 + 8)) $((139 + 8)) click 1
centring_off() { [ "$("${a11y[@]}" checked "$pid" 'Центрировать окно' 2>/dev/null)" = unchecked ]; }
wait_until 5 centring_off || failed 'a click on "Центрировать окно" unchecks it' \
  "$("${a11y[@]}" checked "$pid" 'Центрировать окно' 2>/dev/null || echo 'switch not found')"
before_move=$(frame_corner "$window" || true)
xdotool windowmove "$main_window" 57 83
moved() { local corner; corner=$(frame_corner "$window") && [ "$corner" != "$before_move" ]; }
wait_until 5 moved || failed "the window manager moves the window" "frame still at $before_move"
sleep 0.3
left_at=$(frame_corner "$window" || true)
xdotool key alt+F4
wait_until 10 exited "$pid" || fatal "the moved window closes" "still running after 10 s"
for run in 1 2 3 4 5; do
  start_program
  expect_window "start $run after the move"
  if wait_until 5 corner_is "$left_at"; then
    ok "start $run: the frame is where it was left ($left_at)"
  else
    failed "start $run: the frame is where it was left" "frame at $(frame_corner "$window"), left at $left_at"
  fi
  if [ "$run" -eq 3 ]; then
    rm -f "$settings_file"
    expect_saved_by_sigterm "SIGTERM saves the settings (Visible=1) and ends with status 0" \
      Visible=1 ChB6_State=cbUnchecked
  else
    activate "$window" || true
    xdotool key alt+F4
    wait_until 10 exited "$pid" || fatal "start $run closes" "still running after 10 s"
  fi
done

# 8. Input at once: clicks on the keypad the moment the window is mapped,
# before anything else has happened, reach the program (the menus, built
# while the window manager maps the window, are done before the program
# reads any input; the clicks wait in the queue meanwhile). The
# clicks go out from one process that waits for the map itself, within
# milliseconds of it. The first click clears the line the settings brought
# back.
[ -x "$early_clicks" ] || fatal "the early-clicks tool is there" "no program at $early_clicks"
# "С" (clear the line) at 216 + 8, 184 + 8 (49 x 26); the keypad at
# 136,256: "7" at 8,40, "∗" at 72,8, "6" at 72,72, "=" at 104,104 (33 x 65)
# in it. A lost click changes the result.
mkfifo "$work/early-clicks"
"$early_clicks" "$title" 248,205 160,312 224,280 224,344 256,392 >"$work/early-clicks" 2>&1 &
clicker=$!
started+=("$clicker")
exec {clicks_in}<"$work/early-clicks"
ready=
read -r -t 10 ready <&"$clicks_in" || true
[ "$ready" = ready ] || fatal "the early-clicks tool listens" "it said: $ready"
start_program
clicks=$(cat <&"$clicks_in")
exec {clicks_in}<&-
wait "$clicker" || fatal "the early clicks go out" "$clicks"
first_click=$(sed -n 's/^click 1: \([0-9.]*\) ms after the map$/\1/p' <<<"$clicks")
last_click=$(sed -n 's/^click 5: \([0-9.]*\) ms after the map$/\1/p' <<<"$clicks")
find_window || fatal "the program shows its window for the early clicks" "no window"
activate "$window" || true
expect_line "clicks on \"С 7 ∗ 6 =\" from the map on give \"42\" (clicks $first_click to $last_click ms after the map)" 42
if awk -v t="$last_click" 'BEGIN { exit !(t != "" && t < 50) }'; then
  ok "the early clicks all went out within 50 ms of the map ($last_click ms)"
else
  failed "the early clicks all went out within 50 ms of the map" "the last at ${last_click:-?} ms"
fi
xdotool key alt+F4
wait_until 10 exited "$pid" || fatal "the program closes after the early clicks" "still running after 10 s"

# 9. SIGTERM while a modal box is open: the box closes, the settings are
# saved, the program ends with status 0.
start_program
expect_window "the program starts for SIGTERM with a box open"
activate "$window" || true
main_window=$window
evaluate '1/0'
if wait_until 5 box_up; then
  expect_saved_by_sigterm "SIGTERM with the error box open saves the settings and ends with status 0" \
    Visible=1 CB1_Text=1/0
else
  failed "the error box opens before SIGTERM" "no second window titled $title"
fi

# 10. What the user typed stays theirs: a wheel notch over the line changes
# nothing; a middle-click pastes the primary selection by the program's own
# paste; text from another calculator (its minus sign, a line break)
# evaluates as one line; the memory field takes no middle-click paste.
start_program
expect_window "the program starts for the line checks"
activate "$window" || true
main_window=$window
for expression in 1+1 2+2 3+3; do evaluate "$expression"; done
xdotool key Escape
xdotool type --delay 20 '6*6*6'
# The expression line's text part, at 8,8 in the window (265 x 24); the
# memory field's at 8,64.
xdotool mousemove --window "$main_window" 100 20 click 5 click 4
sleep 0.3
expect_line 'a wheel notch over the line leaves "6*6*6" in it' '6*6*6'
xdotool key Escape
printf '%s' '−4*2' | xclip -selection primary
xdotool mousemove --window "$main_window" 100 20 click 2
expect_line 'a middle-click pastes the primary selection "−4*2" (U+2212) as "-4*2"' '-4*2'
xdotool key ctrl+z
expect_line 'undo after the middle-click brings back the empty line' ''
printf '%s' '−4*2' | xclip -selection clipboard
xdotool key ctrl+v Return
expect_line 'Ctrl+V of "−4*2" (U+2212) from the clipboard, Enter: "-8"' '-8'
printf '1+\n2' | xclip -selection clipboard
xdotool key Escape ctrl+v Return
expect_line 'Ctrl+V of "1+", a line break, "2", Enter: "3"' '3'
wait_until 5 history_known || history=
if [ "$(tail -1 <<<"$history")" = '1+ 2' ]; then
  ok 'the pasted line break is a blank in the history entry "1+ 2"'
else
  failed 'the pasted line break is a blank in the history entry' "items '${history//$'\n'/, }'"
fi
xdotool key Escape
xdotool type --delay 20 '5'
xdotool key ctrl+Insert Escape
printf '%s' 999 | xclip -selection primary
xdotool mousemove --window "$main_window" 100 76 click 2
sleep 0.3
xdotool mousemove --window "$main_window" 100 20 click 1
xdotool key Escape shift+Insert
expect_line 'after a middle-click on the memory field M->X inserts the stored "5"' '5'
xdotool key alt+F4
wait_until 10 exited "$pid" || fatal "the program closes after the line checks" "still running after 10 s"

# 11. The display goes away (the X server ends): the settings are saved on
# the way out. The last check, as it ends the display.
start_program
expect_window "the program starts for the lost display"
activate "$window" || true
evaluate '7*6'
xdotool type --delay 20 '+1'
expect_line '"7*6" Enter, then "+1" before the display goes' '42+1'
kill "$xserver_pid"
if wait_until 10 exited "$pid"; then
  if [ "$(setting CB1_Text)" = "CB1_Text=42+1" ] && [ "$(setting Visible)" = "Visible=1" ]; then
    ok "a lost display saves the settings on the way out"
  else
    failed "a lost display saves the settings on the way out" "$(setting CB1_Text), $(setting Visible)"
  fi
else
  failed "a lost display ends the program" "still running after 10 s"
fi

end_checks
