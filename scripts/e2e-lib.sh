# Shared by the end-to-end scripts (scripts/e2e*.sh) and the benchmark
# scripts that drive the real program (bench/): each sets e2e_name, the word
# its lines begin with, and sources this file before anything can skip.

title='Квиллар'

# --- Reporting -------------------------------------------------------------

# skip REASON: the run cannot be made here; 77 is the tests' "skipped".
skip() {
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

# One line per check; failures counts the failed ones for end_checks.
failures=0
ok() { echo "$e2e_name: ok: $1"; }
note() { echo "$e2e_name: note: $1"; }
failed() {
  echo "$e2e_name: FAILED: $1 ($2)"
  failures=$((failures + 1))
}
# A failure that leaves nothing to check after it.
fatal() {
  failed "$1" "$2"
  program_output
  exit 1
}
# The end of a run of checks: exits 1 with the program's last words when one
# failed.
end_checks() {
  if [ "$failures" -gt 0 ]; then
    echo "$e2e_name: $failures check(s) failed"
    program_output
    exit 1
  fi
  echo "$e2e_name: all checks passed"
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
  window=$(xdotool search --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -1)
  [ -n "$window" ]
}
# other_window: a window of the program's other than the main one (a dialog,
# a message box).
other_window() { [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$window" | head -1)" ]; }
# box_up: a message box, a window with the program's title other than the
# main one; sets box.
box_up() {
  box=$(xdotool search --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | grep -vx "$window" | head -1)
  [ -n "$box" ]
}
# size_is WxH: the main window's client area.
size_is() { [ "$(client_size "$window")" = "$1" ]; }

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
