# Shared by the end-to-end scripts (scripts/e2e*.sh) and the benchmark
# scripts that drive the real program (bench/): each sets e2e_name, the word
# its lines begin with, and sources this file before anything can skip.

title='Квиллар'

# --- Reporting -------------------------------------------------------------

# skip REASON: the run cannot be made here; 77 is the tests' "skipped". A
# script that must run wherever it is called sets e2e_required=1: then it
# fails instead.
skip() {
  if [ -n "${e2e_required:-}" ]; then
    echo "$e2e_name: FAILED: $1"
    exit 1
  fi
  echo "$e2e_name: skipped: $1"
  exit 77
}
# need_tools TOOL...: skips unless every tool is on PATH. The tools come with
# the project's packages (scripts/deps.sh), which ./test.sh installs before
# the tests run; a test installs nothing itself.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
}

# One line per check; passes and failures count them for end_checks.
passes=0
failures=0
ok() {
  echo "$e2e_name: ok: $1"
  passes=$((passes + 1))
}
note() { echo "$e2e_name: note: $1"; }
failed() {
  echo "$e2e_name: FAILED: $1 ($2)"
  failures=$((failures + 1))
}
# A failure that leaves nothing to check after it.
fatal() {
  failed "$1" "$2"
  end_checks
}
# The end of a run of checks: the counts; exits 1 with the program's last
# words when one failed.
end_checks() {
  echo "$e2e_name: $passes passed, $failures failed"
  if [ "$failures" -gt 0 ]; then
    program_output
    exit 1
  fi
}

# --- The run's folder and processes --------------------------------------

# make_workspace NAME: a private folder, work, with the folders the run's
# HOME and XDG folders use and program/ for the copy of the program; started
# is the list of pids, in the order started, that the exit trap ends before
# it removes the folder.
make_workspace() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  started=()
  trap end_workspace EXIT
  trap 'exit 130' INT TERM HUP
  mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/state" "$work/runtime" "$work/program"
  chmod 700 "$work/runtime"
}
end_workspace() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null || true
  done
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    wait "${started[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}

# use_private_home: HOME and the XDG folders in work, none of the caller's
# display or Qt choices, and locale, the language the program is run in:
# Russian where the machine has it.
use_private_home() {
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
    XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/runtime
  unset DISPLAY WAYLAND_DISPLAY SESSION_MANAGER QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR \
    QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
  locale=C.UTF-8
  if locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then locale=ru_RU.UTF-8; fi
}

# use_accessibility_reader ROOT: a11y, the command that reads the program
# through the accessibility bus (tests/window/e2e/a11y.py) with Debian's
# interpreter, which has the bindings whatever python3 comes first on PATH.
use_accessibility_reader() {
  local python=/usr/bin/python3
  [ -x "$python" ] || python=python3
  "$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    skip "the accessibility bindings for Python (gir1.2-atspi-2.0) are not installed"
  a11y=("$python" "$1/tests/window/e2e/a11y.py")
  # Qt speaks on the accessibility bus only when asked to or when a screen
  # reader is known to run.
  program_environment+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
}

# start_session_bus: a session bus of the run's own, for the accessibility
# bus it starts.
start_session_bus() {
  dbus-daemon --session --nofork --nopidfile --print-address=1 >"$work/bus" 2>"$work/bus.log" &
  started+=($!)
  bus_known() { [ -s "$work/bus" ]; }
  wait_until 10 bus_known || skip "the session bus did not start ($(head -c 200 "$work/bus.log"))"
  DBUS_SESSION_BUS_ADDRESS=$(head -1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# --- The program ---------------------------------------------------------

# copy_program PATH: the program copied into work/program, so that a run
# touches neither the build tree nor its settings; sets copy, and
# settings_file (beside the program, named after it with ".INI"). A missing
# program is a failure, not a skip.
copy_program() {
  if [ ! -x "$1" ]; then
    echo "$e2e_name: FAILED: no program at $1"
    exit 1
  fi
  cp "$1" "$work/program/"
  local name
  name=$(basename "$1")
  copy=$work/program/$name
  settings_file=$work/program/${name%.*}.INI
  program_command=("$copy")
}

# start_program [--log NAME] [VAR=VALUE...]: program_command (the copy) in the
# background in the run's locale with program_environment and the given
# variables, its output added to work/NAME (program.log); sets pid.
program_environment=()
program_logs=()
start_program() {
  local log=program.log
  if [ "${1:-}" = --log ]; then
    log=$2
    shift 2
  fi
  [[ " ${program_logs[*]} " == *" $log "* ]] || program_logs+=("$log")
  env LANG="$locale" LC_ALL="$locale" "${program_environment[@]}" "$@" "${program_command[@]}" >>"$work/$log" 2>&1 &
  started+=($!)
  pid=$!
}
# running [PID], exited [PID]: of the program (pid) or the given process.
running() { kill -0 "${1:-$pid}" 2>/dev/null; }
exited() { ! running "$@"; }
# Ends the program, as far as it has not ended already.
stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# The last lines the program wrote, of each log it wrote to.
program_output() {
  local log
  for log in "${program_logs[@]}"; do
    if [ -s "$work/$log" ]; then
      echo "$e2e_name: program output ($log):"
      tail -20 "$work/$log" | sed 's/^/  /'
    fi
  done
}
# The settings file's line for a key, without its CR.
setting() { iconv -f CP1251 -t UTF-8 "$settings_file" 2>/dev/null | tr -d '\r' | grep -m1 "^$1=" || true; }
# The program's peak resident memory (VmHWM) in MB.
peak_mb() { awk '/^VmHWM/ {printf "%d", $2 / 1024}' "/proc/$pid/status" 2>/dev/null || echo '?'; }

# --- Polling -------------------------------------------------------------

now_ms() {
  local t=${EPOCHREALTIME/[.,]/}
  echo $((t / 1000))
}

# wait_until SECONDS COMMAND...: runs COMMAND every poll_interval seconds
# (default 50 ms) until it succeeds; fails when it has not within SECONDS.
wait_until() {
  local end=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$end" ] || return 1
    sleep "${poll_interval:-0.05}"
  done
}

# --- The display ---------------------------------------------------------

# start_display SERVER SCREEN DPI [none]: an X server (Xvfb) with one screen
# of the given geometry and dots per inch and the window manager openbox on
# it (none: no window manager); exports DISPLAY and the private HOME and XDG
# folders (use_private_home), sets xserver_pid. Skips when either cannot be
# started.
start_display() {
  exec {displayfd}>"$work/display"
  "$1" -displayfd "$displayfd" -screen 0 "$2" -dpi "$3" -noreset -nolisten tcp >"$work/xserver.log" 2>&1 &
  started+=($!)
  xserver_pid=$!
  exec {displayfd}>&-
  display_known() { [ -n "$(head -1 "$work/display")" ] || ! kill -0 "$xserver_pid" 2>/dev/null; }
  wait_until 15 display_known || true
  number=$(head -1 "$work/display")
  if [ -z "$number" ] || ! kill -0 "$xserver_pid" 2>/dev/null; then
    reason=$(grep -m1 -iE 'error|fatal|cannot|failed' "$work/xserver.log" || true)
    skip "no X display server could be started (${reason:-$1 gave no display})"
  fi

  use_private_home
  export DISPLAY=":$number"

  # A screen of more than 96 dots to the inch tells the programs so, as a
  # desktop's settings do: through the X resource Xft.dpi. The server keeps
  # it because it does not reset when its last client leaves.
  if [ "$3" != 96 ]; then
    command -v xrdb >/dev/null || skip "xrdb is not installed (x11-xserver-utils)"
    echo "Xft.dpi: $3" | xrdb -nocpp -merge
  fi

  [ "${4:-openbox}" = none ] && return 0

  # The window manager: activation, focus, the close key; no animations.
  cat >"$work/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <theme><animateIconify>no</animateIconify></theme>
  <desktops><number>1</number></desktops>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
EOF
  openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
  started+=($!)
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_until 10 wm_ready || skip "the window manager did not start ($(head -c 200 "$work/openbox.log"))"
}

# --- Windows ---------------------------------------------------------------

# find_window: the program's main window, its visible top-level window with
# the title; sets window.
find_window() {
  window=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -1)
  [ -n "$window" ]
}
# other_window: a window of the program's other than the main one (a dialog,
# a message box).
other_window() { [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | head -1)" ]; }
# box_up: a message box, a window with the program's title other than the
# main one; sets box.
box_up() {
  box=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | grep -vx "$window" | head -1)
  [ -n "$box" ]
}
# expect_window WHAT [SECONDS]: waits (20 s) for the main window
# (find_window); fatal when it does not come or the program ends.
expect_window() {
  local seconds=${2:-20} status=0
  shown_or_ended() { find_window || ! running; }
  wait_until "$seconds" shown_or_ended || true
  find_window && return 0
  if running; then
    fatal "$1" "no window titled $title after $seconds s"
  fi
  wait "$pid" || status=$?
  fatal "$1" "the program ended with status $status"
}
# active_is [WINDOW], activate [WINDOW]: of the main window or the given one;
# activate asks the window manager and waits up to 5 s for it to comply.
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "${1:-$window}" ]; }
activate() {
  xdotool windowactivate --sync "${1:-$window}" >/dev/null 2>&1 || true
  wait_until 5 active_is "${1:-$window}"
}
# expect_inactive_strip SIZE [COMMAND...]: another program's window
# (xmessage) takes the activation: the main window becomes the strip of
# the expression line, 281 x 41 (COMMAND runs then), and the main window
# active again has its mode's size.
expect_inactive_strip() {
  local size=$1
  shift
  xmessage -name e2e-other -title e2e-other 'Another application' >"$work/other.log" 2>&1 &
  started+=($!)
  other_pid=$!
  find_other() {
    other=$(xdotool search --onlyvisible --name '^e2e-other$' 2>/dev/null | head -1)
    [ -n "$other" ]
  }
  if wait_until 10 find_other && activate "$other"; then
    expect_size "another window active: the expression-line strip" 281x41
    [ $# -eq 0 ] || "$@"
    if activate; then
      expect_size "the program active again: its mode's size" "$size"
    else
      failed "the program can be activated again" "active window $(xdotool getactivewindow 2>/dev/null)"
    fi
  else
    failed "another window takes the activation" "xmessage window ${other:-not found}"
  fi
  kill "$other_pid" 2>/dev/null || true
}
# expect_second_start_ends SECONDS: a second start of the program while it
# runs ends with status 0 within SECONDS; pid stays the first one's.
expect_second_start_ends() {
  local first_pid=$pid second_pid status=0
  start_program
  second_pid=$pid
  pid=$first_pid
  if wait_until "$1" exited "$second_pid"; then
    wait "$second_pid" || status=$?
    if [ "$status" -eq 0 ]; then ok "a second start ends"; else failed "a second start ends" "exit status $status"; fi
  else
    failed "a second start ends" "still running after $1 s"
  fi
}
# expect_one_window: one window titled as the program's is shown.
expect_one_window() {
  local count
  count=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | wc -l)
  if [ "$count" -eq 1 ]; then ok "one program window"; else failed "one program window" "$count windows titled $title"; fi
}
# size_is WxH: the main window's client area; expect_size WHAT WxH checks it
# within 10 s.
size_is() { [ "$(client_size "$window")" = "$1" ]; }
expect_size() {
  if wait_until 10 size_is "$2"; then
    ok "$1: client area $2"
  else
    failed "$1" "client area $(client_size "$window"), expected $2"
  fi
}

client_size() {
  xdotool getwindowgeometry --shell "$1" 2>/dev/null | awk -F= '/^WIDTH/ {w = $2} /^HEIGHT/ {h = $2} END {print w "x" h}'
}
# The window manager's frame around a window: "left,right,top,bottom".
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' '; }
# The top-left corner of a window's frame on the screen, "x,y", and the
# frame's size, "WxH"; fail while the window manager has not framed it.
frame_corner() {
  local extents left right top bottom x y
  extents=$(frame_extents "$1")
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  eval "$(xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4}')"
  [ -n "${x:-}" ] && [ -n "${y:-}" ] || return 1
  echo "$((x - left)),$((y - top))"
}
frame_size() {
  local extents left right top bottom size
  extents=$(frame_extents "$1")
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  size=$(client_size "$1")
  echo "$((${size%x*} + left + right))x$((${size#*x} + top + bottom))"
}

# expect_centred_start SCREEN [SLACK]: the main window's frame stands in the
# middle of the screen (WxH): across exactly, down within SLACK pixels (0),
# within 2 s of the window manager framing it.
expect_centred_start() {
  local screen=$1 slack=${2:-0} frame corner= across down
  framed() { frame_corner "$window" >/dev/null; }
  if ! wait_until 5 framed; then
    failed "the window manager frames the window" "no _NET_FRAME_EXTENTS on it"
    return 0
  fi
  frame=$(frame_size "$window")
  across=$(((${screen%x*} - ${frame%x*}) / 2))
  down=$(((${screen#*x} - ${frame#*x}) / 2))
  centred_corner() {
    corner=$(frame_corner "$window") || return 1
    [ "${corner%,*}" -eq "$across" ] && [ "${corner#*,}" -ge $((down - slack)) ] && [ "${corner#*,}" -le $((down + slack)) ]
  }
  if wait_until 2 centred_corner; then
    ok "the first start centres the framed window ($frame at $corner; centred: $across,$down)"
  else
    failed "the first start centres the framed window" "frame $frame at $corner, expected $across,$down"
  fi
}

# --- The clipboard and the expression line --------------------------------

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\0' || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_has() { grep -qF -- "$1" <<<"$(clipboard)"; }
# offer_clipboard TEXT: TEXT on the clipboard, served by an xclip of the
# run's own until another program takes the clipboard over; fails when it
# cannot be read back within 5 s.
offer_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
  started+=($!)
  wait_until 5 clipboard_is "$1"
}
# What the clipboard is given before a copy is read, so that an old copy
# cannot pass for a new one.
nothing_copied='(nothing copied)'
# copy_reaches KEYS...: the keys (a copy command) pressed in the active
# window put something other than nothing_copied on the clipboard within 3 s,
# which proves that the window takes the keys.
copy_reaches() {
  offer_clipboard "$nothing_copied" || true
  xdotool key "$@"
  copied() { ! clipboard_is "$nothing_copied"; }
  wait_until 3 copied
}

# line_is TEXT [SECONDS]: whether the expression line holds TEXT within 5 s,
# read through the program's own copy (Ctrl+C in the line) in the activated
# main window.
line_is() {
  offer_clipboard "$nothing_copied" || true
  activate || true
  xdotool key ctrl+c
  wait_until "${2:-5}" clipboard_is "$1"
}
expect_line() {
  if line_is "$2"; then
    ok "$1"
  else
    failed "$1" "the clipboard holds '$(clipboard)', expected '$2'"
  fi
}
# put_line TEXT: the line cleared (Escape) and TEXT typed into it, read
# back. The first keys after an activation can reach a window before it has
# the focus (under Wine, on a busy machine): TEXT is typed again, at most
# three times in all, each time said, while it did not arrive whole.
put_line() {
  local try
  for try in 1 2 3; do
    activate || true
    xdotool key Escape
    xdotool type --delay 20 "$1"
    line_is "$1" 3 && return 0
    note "typing '$1' into the line gave '$(clipboard)' (try $try of 3)"
  done
  failed "'$1' is typed into the expression line" "the line gave '$(clipboard)' each time"
  return 1
}
# evaluate EXPRESSION: typed into the line (put_line), then Enter.
evaluate() {
  put_line "$1" || true
  xdotool key Return
}
