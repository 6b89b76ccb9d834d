# Shared by the end-to-end scripts (scripts/e2e*.sh), which define skip
# (report, exit 77) and source it.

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

# start_display SERVER SCREEN DPI: an X server (Xvfb) with one screen of the
# given geometry and dots per inch and the window manager openbox on it;
# exports DISPLAY and the private HOME and XDG folders (use_private_home),
# sets xserver_pid. Skips when either cannot be started.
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
