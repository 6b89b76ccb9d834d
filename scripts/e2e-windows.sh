#!/usr/bin/env bash
# End-to-end check of the Windows program under Wine, as scripts/e2e.sh does
# for the Linux one: the real quillar.exe on Qt's windows platform, in a Wine
# prefix of the run's own on Xvfb with the window manager openbox, driven
# with xdotool and read back through the X server (window geometry, the
# clipboard) and the files it writes.
#
#   scripts/e2e-windows.sh [DEPLOYED-FOLDER]   (default: build-windows/deploy)
#
# The folder is the program as scripts/windows-build.sh lays it out
# (quillar.exe with its help, Qt's DLLs and plugins); the run works on a copy
# of it in a folder with a Cyrillic name. One Wine server serves the whole
# run and is stopped at its end. Screenshots of the window go to
# $QUILLAR_E2E_SCREENSHOTS when it names a folder.
#
# Prints "e2e-windows: ok: ..." or "e2e-windows: FAILED: ... (what was
# seen)" per check; exits 0 when all pass, 1 on any failure, 77 when no X
# display server could be started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deployed=${1:-$root/build-windows/deploy}
deployed=$(cd "$deployed" 2>/dev/null && pwd || echo "$deployed")
screenshots=${QUILLAR_E2E_SCREENSHOTS:-}
title='Квиллар'

if [ ! -f "$deployed/quillar.exe" ]; then
  echo "e2e-windows: FAILED: no quillar.exe in $deployed (scripts/windows-build.sh lays it out)"
  exit 1
fi

skip() {
  echo "e2e-windows: skipped: $1"
  exit 77
}

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
[ -x "$wine" ] || skip "Wine is not installed (wine64)"
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
for tool in openbox xdotool xclip xprop xwininfo iconv import; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
source "$root/scripts/e2e-lib.sh"
make_workspace quillar-e2e-windows

# --- The display and Wine ------------------------------------------------

start_display Xvfb 1024x768x24 96
export WINEDEBUG=-all WINEPREFIX=$work/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml="
# Wine names the Unix files in the locale's character set: UTF-8, for the
# Cyrillic names.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
wine_down() { "$wineserver" -k >/dev/null 2>&1 || true; }
trap 'wine_down; end_workspace' EXIT
mkdir -p "$WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1 || true
"$wineserver" -w
# The faces of a Windows installation that Debian's Wine keeps in
# fonts-wine and puts into no prefix: Tahoma, Wine's "MS Shell Dlg", and
# "MS Sans Serif" as the bitmap face Windows has of it (which the window
# leaves for the dialog face, as Qt does not draw bitmap faces).
cp /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/sserife.fon "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null ||
  skip "Wine's fonts are not installed (fonts-wine)"
"$wineserver" -p
# Wine's own services start with the first run and keep its output open:
# a run with no output of its own starts them.
"$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true

# --- The program ---------------------------------------------------------

folder=$work/Программы/Квиллар
mkdir -p "$folder"
cp -r "$deployed"/. "$folder/"
copy=$folder/quillar.exe
settings_file=$folder/quillar.INI
data=$work/Данные
mkdir -p "$data"

failures=0
ok() { echo "e2e-windows: ok: $1"; }
failed() {
  echo "e2e-windows: FAILED: $1 ($2)"
  failures=$((failures + 1))
}
fatal() {
  failed "$1" "$2"
  program_output
  exit 1
}
program_output() {
  if [ -s "$work/program.log" ]; then
    echo "e2e-windows: program output:"
    tail -20 "$work/program.log" | sed 's/^/  /'
  fi
}

start_program() {
  "$wine" "$copy" >>"$work/program.log" 2>&1 &
  started+=($!)
  pid=$!
}
running() { kill -0 "$pid" 2>/dev/null; }
exited() { ! kill -0 "$1" 2>/dev/null; }

# The visible top-level X windows with a title, and the main window among
# them (the one of the main window's size when a box is open too).
windows_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
find_window() {
  window=$(windows_titled "$title" | head -1)
  [ -n "$window" ]
}
expect_window() {
  shown_or_ended() { find_window || ! running; }
  wait_until 60 shown_or_ended || true
  find_window && return 0
  if running; then
    fatal "$1" "no window titled $title after 60 s"
  fi
  local status=0
  wait "$pid" || status=$?
  fatal "$1" "the program ended with status $status"
}

size_is() { [ "$(client_size "$window")" = "$1" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 && wait_until 5 active_is "$1"; }
expect_size() {
  local what=$1 expected=$2
  if wait_until 10 size_is "$expected"; then
    ok "$what: client area $expected"
  else
    failed "$what" "client area $(client_size "$window"), expected $expected"
  fi
}

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_has() { grep -qF -- "$1" <<<"$(clipboard)"; }
clear_clipboard() { printf '' | xclip -selection clipboard; }

evaluate() {
  xdotool key Escape
  xdotool type --delay 30 "$1"
  xdotool key Return
}
expect_line() {
  local what=$1 expected=$2
  clear_clipboard
  xdotool key ctrl+c
  if wait_until 5 clipboard_is "$expected"; then
    ok "$what"
  else
    failed "$what" "clipboard holds '$(clipboard)', expected '$expected'"
  fi
}

# A message box of the program: a second window titled "Квиллар". Its text
# comes through the clipboard (Ctrl+C in a message box copies it, as Windows'
# own boxes do).
find_box() {
  box=$(windows_titled "$title" | grep -vx "$main_window" | head -1)
  [ -n "$box" ]
}
# A question: the Yes/No box captioned "Квиллар - Внимание!"; Enter is Yes.
answer_yes() {
  find_question() {
    question=$(windows_titled "$title - Внимание!" | head -1)
    [ -n "$question" ]
  }
  if wait_until 5 find_question; then
    activate "$question" || true
    xdotool key Return
    question_gone() { ! windows_titled "$title - Внимание!" | grep -qx "$question"; }
    wait_until 5 question_gone || failed "$1: Enter answers the question" "still shown"
  else
    failed "$1: the question is asked" "no box titled '$title - Внимание!'"
  fi
  activate "$main_window" || true
}
expect_box() {
  local what=$1 text=$2
  if ! wait_until 10 find_box; then
    failed "$what" "no box titled $title"
    return 0
  fi
  activate "$box" || true
  clear_clipboard
  xdotool key ctrl+c
  if wait_until 5 clipboard_has "$text"; then
    ok "$what"
  else
    failed "$what" "the box says '$(clipboard | tr '\n' ' ')'"
  fi
  xdotool key Return
  box_gone() { ! windows_titled "$title" | grep -qx "$box"; }
  wait_until 5 box_gone || failed "$what: Enter closes the box" "still shown"
  activate "$main_window" || true
}

# A file dialog (the system's, Wine's own): a window that is neither the
# main window nor a box, with the name field focused; the full name typed
# and Enter.
find_dialog() {
  dialog=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
  [ -n "$dialog" ]
}
choose_file() {
  local dialog_title=$1 path=$2
  if ! wait_until 15 find_dialog "$dialog_title"; then
    failed "the dialog \"$dialog_title\" opens" "no such window"
    return 1
  fi
  activate "$dialog" || true
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$path"
  xdotool key Return
  dialog_gone() { ! xdotool search --onlyvisible --name "$dialog_title" 2>/dev/null | grep -qx "$dialog"; }
  wait_until 10 dialog_gone || failed "the dialog \"$dialog_title\" takes $path" "still open"
}

windows_path() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
setting() { iconv -f CP1251 -t UTF-8 "$settings_file" 2>/dev/null | tr -d '\r' | grep -m1 "^$1=" || true; }
shoot() {
  [ -n "$screenshots" ] || return 0
  mkdir -p "$screenshots"
  import -window "${2:-$window}" "$screenshots/$1.png" 2>/dev/null || true
}

# --- 1. The first start, an evaluation, an error -------------------------

start_program
expect_window "the program shows its window"
activate "$window" || fatal "the program's window can be activated" "active window $(xdotool getactivewindow 2>/dev/null)"
main_window=$window
expect_size "the first start opens in the medium mode" 281x452
# Centred by its frame as Windows reports it: under Wine that is the frame
# Wine works out for a Windows window, which may differ from the window
# manager's by a few pixels of title bar; across, the two agree.
framed() { frame_corner "$window" >/dev/null; }
if wait_until 5 framed; then
  frame=$(frame_size "$window")
  corner=$(frame_corner "$window")
  across=$(((1024 - ${frame%x*}) / 2))
  down=$(((768 - ${frame#*x}) / 2))
  if [ "${corner%,*}" -eq "$across" ] && [ $((${corner#*,} - down)) -ge -8 ] && [ $((${corner#*,} - down)) -le 8 ]; then
    ok "the first start centres the framed window ($frame at $corner; the window manager's frame centred: $across,$down)"
  else
    failed "the first start centres the framed window" "frame $frame at $corner, expected $across,$down"
  fi
fi
if xprop -id "$main_window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; then
  ok "the window stays on top (_NET_WM_STATE_ABOVE)"
else
  failed "the window stays on top" "$(xprop -id "$main_window" _NET_WM_STATE 2>/dev/null)"
fi

evaluate '2+3*4'
expect_line '"2+3*4" Enter gives "14" (read through the clipboard)' 14
shoot medium

evaluate '1/0'
expect_box '"1/0" Enter shows the error box "Деление на нуль."' 'Деление на нуль.'
running || fatal "the program goes on after the error box" "it has ended"
evaluate '3*3'
expect_line 'after the error box "3*3" Enter gives "9"' 9

# --- 2. The size modes and the inactive strip ----------------------------

xdotool key ctrl+F2
expect_size "Ctrl+F2, minimum size" 281x97
shoot minimum
xdotool key ctrl+F4
expect_size "Ctrl+F4, maximum size" 618x452
shoot maximum
xdotool key ctrl+F3
expect_size "Ctrl+F3, medium size" 281x452

xmessage -name e2e-other -title e2e-other 'Another application' >"$work/other.log" 2>&1 &
started+=($!)
other_pid=$!
find_other() {
  other=$(xdotool search --onlyvisible --pid "$other_pid" --name '^e2e-other$' 2>/dev/null | head -1)
  [ -n "$other" ]
}
if wait_until 10 find_other && activate "$other"; then
  expect_size "another window active: the expression-line strip" 281x41
  shoot inactive
  if activate "$main_window"; then
    expect_size "the program active again: its mode's size" 281x452
  else
    failed "the program can be activated again" "active window $(xdotool getactivewindow 2>/dev/null)"
  fi
else
  failed "another window takes the activation" "xmessage window ${other:-not found}"
fi
kill "$other_pid" 2>/dev/null || true

# --- 3. A second start ---------------------------------------------------

first_pid=$pid
start_program
second_pid=$pid
pid=$first_pid
if wait_until 60 exited "$second_pid"; then
  status=0
  wait "$second_pid" || status=$?
  if [ "$status" -eq 0 ]; then ok "a second start ends"; else failed "a second start ends" "exit status $status"; fi
else
  failed "a second start ends" "still running after 60 s"
fi
count=$(windows_titled "$title" | wc -l)
if [ "$count" -eq 1 ]; then ok "one program window"; else failed "one program window" "$count windows titled $title"; fi
if wait_until 5 active_is "$main_window"; then
  ok "the first window comes forward"
else
  failed "the first window comes forward" "active window $(xdotool getactivewindow 2>/dev/null), program window $main_window"
  activate "$main_window" || true
fi

# --- 4. Notepad for a new data file --------------------------------------

xdotool key ctrl+n
find_notepad() {
  notepad=$(xdotool search --onlyvisible --name ' - (Notepad|Блокнот)$' 2>/dev/null | head -1)
  [ -n "$notepad" ]
}
if wait_until 30 find_notepad; then
  ok "Ctrl+N starts Notepad ($(xdotool getwindowname "$notepad"))"
  minimized() { xprop -id "$main_window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
  if wait_until 5 minimized; then ok "the window is minimized while Notepad runs"; else failed "the window is minimized while Notepad runs" "$(xprop -id "$main_window" WM_STATE 2>/dev/null | tr '\n' ' ')"; fi
  activate "$notepad" || true
  xdotool key alt+F4 || true
  back() { xprop -id "$main_window" WM_STATE 2>/dev/null | grep -q 'window state: Normal' && active_is "$main_window"; }
  if wait_until 15 back; then ok "closing Notepad brings the window back"; else failed "closing Notepad brings the window back" "$(xprop -id "$main_window" WM_STATE 2>/dev/null | tr '\n' ' ')"; fi
else
  failed "Ctrl+N starts Notepad" "no Notepad window"
fi
activate "$main_window" || true

# --- 5. A data file in a folder with a Cyrillic name ---------------------

printf '1\r\n2,5\r\nабв\r\n$1F\r\n' | iconv -f UTF-8 -t CP1251 >"$data/числа.txt"
data_file=$(windows_path "$data/числа.txt")
xdotool key F3
choose_file 'Загрузить статистические данные' "$data_file" &&
  expect_box "F3 loads the data file $data_file" "Данные из файла $data_file успешно загружены."

# --- 6. Saving on, the protocol saved and opened, F10 --------------------

xdotool key ctrl+F4
expect_size "Ctrl+F4 before the settings" 618x452
# "Сохранять параметры": the settings group at 288,0, its panel at 8,16,
# the switch at 8,8 in it.
xdotool mousemove --window "$main_window" 314 32 click 1
sleep 0.5
activate "$main_window" || true
evaluate '12*3'
xdotool type --delay 30 '+1'
expect_line '"12*3" Enter, then "+1": the line "36+1"' '36+1'
shoot settings

# The protocol at 288,192, 329 x 209: F2 in it saves, F3 opens.
protocol_file=$(windows_path "$data/протокол.doc")
xdotool mousemove --window "$main_window" 450 300 click 1
xdotool key F2
if choose_file 'Сохранение протокола' "$protocol_file"; then
  if wait_until 5 find_box; then
    activate "$box" || true
    xdotool key Return
  fi
  activate "$main_window" || true
  if head -c 6 "$data/протокол.doc" 2>/dev/null | grep -q '^{\\rtf1'; then
    ok "F2 in the protocol saves it as RTF ($protocol_file)"
  else
    failed "F2 in the protocol saves it as RTF" "$(head -c 40 "$data/протокол.doc" 2>&1)"
  fi
fi
# Cleared, then opened again: its lines come back.
xdotool mousemove --window "$main_window" 450 300 click 1
xdotool key ctrl+Delete
answer_yes "Ctrl+Delete in the protocol clears it"
xdotool mousemove --window "$main_window" 450 300 click 1
clear_clipboard
xdotool key ctrl+a ctrl+c
sleep 0.5
if [ -z "$(clipboard)" ]; then ok "Ctrl+Delete in the protocol clears it"; else failed "Ctrl+Delete in the protocol clears it" "it holds '$(clipboard | tr '\n' '|')'"; fi
xdotool mousemove --window "$main_window" 450 300 click 1
xdotool key F3
if choose_file 'Открыть сохраненный протокол' "$protocol_file"; then
  activate "$main_window" || true
  xdotool mousemove --window "$main_window" 450 300 click 1
  clear_clipboard
  xdotool key ctrl+a ctrl+c
  if wait_until 5 clipboard_has '2+3*4 = 14' && clipboard_has '12*3 = 36'; then
    ok "the protocol opened again holds its lines"
  else
    failed "the protocol opened again holds its lines" "clipboard: '$(clipboard | tr '\n' '|')'"
  fi
fi
shoot protocol

# F1 in the expression line (8,8, 265 x 24): the help at the line's topic.
activate "$main_window" || true
xdotool mousemove --window "$main_window" 100 20 click 1
find_help() {
  help_window=$(windows_titled "$title - Справка" | head -1)
  [ -n "$help_window" ]
}
xdotool key F1
if wait_until 15 find_help; then
  ok "F1 opens the help ($(xdotool getwindowname "$help_window"))"
  sleep 1
  shoot help-topic "$help_window"
  # The pixels of the viewer at the topic and at the document's start.
  import -window "$help_window" "rgb:$work/help-topic.rgb" 2>/dev/null || true
  # "Содержание" shows the start of the document.
  xdotool mousemove --window "$help_window" 190 13 click 1
  sleep 0.5
  import -window "$help_window" "rgb:$work/help-start.rgb" 2>/dev/null || true
  shoot help-contents "$help_window"
  if [ -s "$work/help-topic.rgb" ] && [ -s "$work/help-start.rgb" ] && ! cmp -s "$work/help-topic.rgb" "$work/help-start.rgb"; then
    ok "the help opens at a topic, not at its start"
  else
    failed "the help opens at a topic, not at its start" "the viewer shows the same at the topic and at the contents"
  fi
  activate "$help_window" || true
  xdotool key alt+F4 || true
else
  failed "F1 opens the help" "no window titled '$title - Справка'"
fi
activate "$main_window" || true
xdotool key Escape
xdotool type --delay 30 '36+1'

xdotool key F10
if wait_until 20 exited "$pid"; then
  ok "F10 ends the program"
else
  fatal "F10 ends the program" "still running after 20 s"
fi
if [ -f "$settings_file" ]; then
  text=$(iconv -f CP1251 -t UTF-8 "$settings_file" 2>&1 || true)
  missing=()
  for line in '[Настройки программы Квиллар]' 'RB1_Checked=True' 'RSB19_Down=True' 'CB1_Text=36+1' \
    '[Настройки программы Квиллар.CB1_Items]' 'Item0=2+3*4' 'Item1=1/0' 'Item2=3*3' 'Item3=12*3' \
    '[Настройки программы Квиллар.CB2_Items]' 'Item0=1' 'Item1=2,5' 'Item2=$1F'; do
    grep -qxF "$line"$'\r' <<<"$text" || missing+=("$line")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    ok "F10 writes quillar.INI beside quillar.exe (Windows-1251, CR LF)"
  else
    failed "F10 writes quillar.INI beside quillar.exe (Windows-1251, CR LF)" "no line ${missing[*]}"
  fi
else
  failed "F10 writes quillar.INI beside quillar.exe" "no quillar.INI in $(ls "$folder" | tr '\n' ' ')"
fi

# --- 7. The next start restores the line and the history -----------------

start_program
expect_window "the program starts again"
activate "$window" || true
main_window=$window
expect_size "the restarted program comes back in the maximum mode" 618x452
expect_line 'the restarted program restores the line "36+1"' '36+1'
# The history, walked from the line: the newest expression first.
xdotool key Up
expect_line 'the restored history gives "12*3" first' '12*3'
xdotool key Up
expect_line 'then "3*3"' '3*3'
shoot restored
xdotool key F10
wait_until 20 exited "$pid" || failed "the restarted program ends with F10" "still running after 20 s"

if [ "$failures" -gt 0 ]; then
  echo "e2e-windows: $failures check(s) failed"
  program_output
  exit 1
fi
echo "e2e-windows: all checks passed"
