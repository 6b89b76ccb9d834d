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

if [ ! -f "$deployed/quillar.exe" ]; then
  echo "e2e-windows: FAILED: no quillar.exe in $deployed (scripts/windows-build.sh lays it out)"
  exit 1
fi

e2e_name=e2e-windows
source "$root/scripts/e2e-lib.sh"
source "$root/scripts/e2e-wine-lib.sh"
need_wine
need_tools Xvfb openbox xdotool xclip xprop xwininfo xmessage iconv import
make_workspace quillar-e2e-windows

# --- The display and Wine ------------------------------------------------

start_display Xvfb 1024x768x24 96
# The file names in UTF-8, for the Cyrillic ones; Windows in English.
use_wine_locale C.UTF-8
export LC_ALL=C.UTF-8 LANG=C.UTF-8
start_wine "mscoree,mshtml="

# --- The program ---------------------------------------------------------

folder=$work/Программы/Квиллар
mkdir -p "$folder"
cp -r "$deployed"/. "$folder/"
program_command=("$wine" "$folder/quillar.exe")
settings_file=$folder/quillar.INI
data=$work/Данные
mkdir -p "$data"

# main_takes_keys: the main window activated and a click in the expression
# line (8,8, 265 x 24), until its copy shows that the keys reach it: keys
# pressed afterwards go to the line.
main_takes_keys() {
  activate "$main_window" || true
  xdotool mousemove --window "$main_window" 100 20 click 1
  takes_keys "$main_window" ctrl+c
}

# A message box of the program: a second window titled "Квиллар". Its text
# comes through the clipboard (Ctrl+C in a message box copies it, as Windows'
# own boxes do), which also proves that the box takes the keys before Enter
# is pressed.
expect_box() {
  local what=$1 text=$2
  if ! wait_until 10 box_up; then
    failed "$what" "no box titled $title"
    return 0
  fi
  if ! takes_keys "$box" ctrl+c; then
    failed "$what" "the box takes no keys"
    return 0
  fi
  if wait_until 5 clipboard_has "$text"; then
    ok "$what"
  else
    failed "$what" "the box says '$(clipboard | tr '\n' ' ')'"
  fi
  xdotool key Return
  box_gone() { ! windows_titled "$title" | grep -qx "$box"; }
  wait_until 15 box_gone || failed "$what: Enter closes the box" "still shown"
  activate "$main_window" || true
}
# A question: the Yes/No box captioned "Квиллар - Внимание!"; Enter is Yes.
answer_yes() {
  find_question() {
    question=$(windows_titled "$title - Внимание!" | head -1)
    [ -n "$question" ]
  }
  if ! wait_until 10 find_question; then
    failed "$1: the question is asked" "no box titled '$title - Внимание!'"
  elif ! takes_keys "$question" ctrl+c; then
    failed "$1: the question takes the keys" "its copy gave nothing"
  else
    xdotool key Return
    question_gone() { ! windows_titled "$title - Внимание!" | grep -qx "$question"; }
    wait_until 15 question_gone || failed "$1: Enter answers the question" "still shown"
  fi
  activate "$main_window" || true
}

# A file dialog (the system's, Wine's own) of the program, found by its
# title. choose_file TITLE WINDOWS-PATH gives the name field the full name
# through the clipboard (Ctrl+A Ctrl+V), reads it back through the field's
# own copy (Ctrl+A Ctrl+C) and presses Enter. Typed, the Cyrillic letters
# would go through the one spare key that xdotool maps to each letter in
# turn, and a busy Wine reads the key after the next letter's mapping: the
# letters come out wrong. A paste that did not arrive whole is made again,
# at most three times in all, each time said. When the dialog stays open,
# what it shows is shot and closed with Escape.
find_dialog() {
  dialog_title=$1
  dialog=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -1)
  [ -n "$dialog" ]
}
dialog_gone() { ! xdotool search --onlyvisible --name "^$dialog_title\$" 2>/dev/null | grep -qx "$dialog"; }
close_dialog() {
  local try
  shoot "dialog-left-open" root
  for try in 1 2 3 4; do
    dialog_gone && break
    xdotool key Escape
    sleep 1
  done
  activate "$main_window" || true
}
choose_file() {
  local path=$2 try name
  if ! wait_until 15 find_dialog "$1"; then
    failed "the dialog \"$1\" opens" "no such window"
    return 1
  fi
  for try in 1 2 3; do
    activate "$dialog" || true
    offer_clipboard "$path" || true
    xdotool key ctrl+a ctrl+v
    if copy_reaches ctrl+a ctrl+c && wait_until 3 clipboard_is "$path"; then
      break
    fi
    name=$(clipboard)
    note "the name field of \"$dialog_title\" gave '$name' for $path (try $try of 3)"
    if [ "$try" = 3 ]; then
      failed "the dialog \"$dialog_title\" takes the name $path" "its name field gave '$name'"
      close_dialog
      return 1
    fi
  done
  xdotool key Return
  if ! wait_until 20 dialog_gone; then
    failed "the dialog \"$dialog_title\" takes $path" "still open 20 s after Enter"
    close_dialog
    return 1
  fi
}

shoot() {
  [ -n "$screenshots" ] || return 0
  mkdir -p "$screenshots"
  import -window "${2:-$window}" "$screenshots/$1.png" 2>/dev/null || true
}

# --- 1. The first start, an evaluation, an error -------------------------

start_program
expect_window "the program shows its window" 60
activate "$window" || fatal "the program's window can be activated" "active window $(xdotool getactivewindow 2>/dev/null)"
main_window=$window
expect_size "the first start opens in the medium mode" 281x452
# Centred by its frame as Windows reports it: under Wine that is the frame
# Wine works out for a Windows window, which may differ from the window
# manager's by a few pixels of title bar; across, the two agree.
expect_centred_start 1024x768 8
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

expect_inactive_strip 281x452 shoot inactive

# --- 3. A second start ---------------------------------------------------

expect_second_start_ends 60
expect_one_window
if wait_until 5 active_is "$main_window"; then
  ok "the first window comes forward"
else
  failed "the first window comes forward" "active window $(xdotool getactivewindow 2>/dev/null), program window $main_window"
fi

# --- 4. Notepad for a new data file --------------------------------------

main_takes_keys || true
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

# --- 5. A data file in a folder with a Cyrillic name ---------------------

printf '1\r\n2,5\r\nабв\r\n$1F\r\n' | iconv -f UTF-8 -t CP1251 >"$data/числа.txt"
data_file=$(windows_path "$data/числа.txt")
main_takes_keys || true
xdotool key F3
choose_file 'Загрузить статистические данные' "$data_file" &&
  expect_box "F3 loads the data file $data_file" "Данные из файла $data_file успешно загружены."

# --- 6. Saving on, the protocol saved and opened, F10 --------------------

main_takes_keys || true
xdotool key ctrl+F4
expect_size "Ctrl+F4 before the settings" 618x452
# "Сохранять параметры": the settings group at 288,0, its panel at 8,16,
# the switch at 8,8 in it.
xdotool mousemove --window "$main_window" 314 32 click 1
sleep 0.5
activate "$main_window" || true
evaluate '12*3'
xdotool type --delay 20 '+1'
expect_line '"12*3" Enter, then "+1": the line "36+1"' '36+1'
shoot settings

# The protocol at 288,192, 329 x 209: F2 in it saves, F3 opens.
# click_protocol: a click in it, once the keys reach the window.
click_protocol() {
  main_takes_keys || true
  xdotool mousemove --window "$main_window" 450 300 click 1
}
# copy_protocol: its text copied (Ctrl+A Ctrl+C in it), again while the
# copy gives nothing (copy_reaches), at most three times in all.
copy_protocol() {
  local try
  for try in 1 2 3; do
    click_protocol
    copy_reaches ctrl+a ctrl+c && return 0
    note "a copy in the protocol gave nothing (try $try of 3)"
  done
  return 1
}
# save_protocol WINDOWS-PATH: F2 in the protocol, the name given to the
# dialog, the box that tells of the save closed.
save_protocol() {
  xdotool key F2
  choose_file 'Сохранение протокола' "$1" || return 1
  if wait_until 10 box_up && takes_keys "$box" ctrl+c; then
    xdotool key Return
  fi
  activate "$main_window" || true
}
protocol_file=$(windows_path "$data/протокол.doc")
click_protocol
if save_protocol "$protocol_file"; then
  if head -c 6 "$data/протокол.doc" 2>/dev/null | grep -q '^{\\rtf1'; then
    ok "F2 in the protocol saves it as RTF ($protocol_file)"
  else
    failed "F2 in the protocol saves it as RTF" "$(head -c 40 "$data/протокол.doc" 2>&1)"
  fi
fi
# Cleared, then opened again: its lines come back. An empty protocol
# copies nothing.
click_protocol
xdotool key ctrl+Delete
answer_yes "Ctrl+Delete in the protocol clears it"
click_protocol
if ! copy_reaches ctrl+a ctrl+c; then
  ok "Ctrl+Delete in the protocol clears it"
else
  failed "Ctrl+Delete in the protocol clears it" "it holds '$(clipboard | tr '\n' '|')'"
fi
click_protocol
xdotool key F3
if choose_file 'Открыть сохраненный протокол' "$protocol_file"; then
  copy_protocol || true
  if wait_until 5 clipboard_has '2+3*4 = 14' && clipboard_has '12*3 = 36'; then
    ok "the protocol opened again holds its lines"
  else
    failed "the protocol opened again holds its lines" "clipboard: '$(clipboard | tr '\n' '|')'"
  fi
fi
shoot protocol

# Rich text through the system's clipboard, with Wine's WordPad as the
# other program: the protocol's copy is the clipboard format "Rich Text
# Format" (Wine hands it to X programs as text/rtf), which WordPad pastes
# with the protocol's face; WordPad's own copy pastes into the protocol with
# WordPad's face, and a save keeps it.
rtf_flavour() { xclip -o -selection clipboard -t text/rtf 2>/dev/null || true; }
rtf_holds() { rtf_flavour | head -c 6 | grep -q '^{\\rtf1' && rtf_flavour | grep -qF "$1"; }
# The faces of an RTF document's font table.
rtf_faces() { grep -ao '\\fcharset[0-9]* [^;]*;' | sed 's/^[^ ]* //; s/;$//' | sort -u | tr '\n' ',' || true; }
copy_protocol || true
if wait_until 5 rtf_holds '12*3 = 36'; then
  ok "a copy in the protocol is rich text on the clipboard (faces $(rtf_flavour | rtf_faces))"
else
  failed "a copy in the protocol is rich text on the clipboard" "text/rtf: '$(rtf_flavour | head -c 60)'; targets: $(xclip -o -selection clipboard -t TARGETS 2>/dev/null | tr '\n' ' ')"
fi
"$wine" "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe" >>"$work/wordpad.log" 2>&1 &
started+=($!)
wordpad_pid=$!
find_wordpad() {
  wordpad=$(xdotool search --onlyvisible --name 'Word[Pp]ad' 2>/dev/null | head -1)
  [ -n "$wordpad" ]
}
# WordPad shows that it takes the keys by a copy, which its empty page
# cannot give: the paste is made again (the protocol copied again first),
# at most three times in all, while the copy after it gives nothing.
if wait_until 30 find_wordpad; then
  for try in 1 2 3; do
    if copy_protocol && wait_until 5 rtf_holds '12*3 = 36'; then
      activate "$wordpad" || true
      xdotool key ctrl+a ctrl+v
      copy_reaches ctrl+a ctrl+c && break
      note "WordPad's copy after a paste gave nothing (try $try of 3)"
    else
      note "the protocol's copy gave '$(clipboard | head -c 60)' (try $try of 3)"
    fi
  done
  if wait_until 5 rtf_holds '12*3 = 36' && rtf_flavour | rtf_faces | grep -q '^\(.*,\)\?System,'; then
    ok "WordPad pastes the protocol's copy as rich text, in the protocol's face System"
  else
    failed "WordPad pastes the protocol's copy as rich text" "WordPad's copy: faces $(rtf_flavour | rtf_faces) in '$(rtf_flavour | head -c 200 | tr '\r\n' '  ')'"
  fi
  # A line of WordPad's own, in its face, copied there.
  xdotool key ctrl+a Delete
  xdotool type --delay 20 'WordPad line'
  xdotool key ctrl+a
  offer_clipboard "$nothing_copied" || true
  xdotool key ctrl+c
  wait_until 5 rtf_holds 'WordPad line' || true
  wordpad_faces=$(rtf_flavour | rtf_faces)
  activate "$main_window" || true
  xdotool mousemove --window "$main_window" 450 300 click 1
  xdotool key ctrl+End ctrl+v
  if save_protocol "$(windows_path "$data/вставка.doc")"; then
    saved_faces=$(rtf_faces <"$data/вставка.doc" 2>/dev/null)
    wordpad_face=$(tr ',' '\n' <<<"$wordpad_faces" | grep -vx -m1 'System' || true)
    if [ -n "$wordpad_face" ] && grep -qF 'WordPad line' "$data/вставка.doc" &&
      grep -qF ",$wordpad_face," <<<",$saved_faces"; then
      ok "WordPad's copy pastes into the protocol in WordPad's face $wordpad_face, and saves"
    else
      failed "WordPad's copy pastes into the protocol in WordPad's face" "WordPad's faces $wordpad_faces, the saved protocol's $saved_faces: '$(head -c 300 "$data/вставка.doc" 2>&1 | tr '\r\n' '  ')'"
    fi
  fi
else
  failed "WordPad starts" "no window titled WordPad"
fi
kill "$wordpad_pid" 2>/dev/null || true
activate "$main_window" || true

# F1 in the expression line: the help at the line's topic.
main_takes_keys || true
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
put_line '36+1' || true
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
expect_window "the program starts again" 60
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

end_checks
