#!/usr/bin/env bash
# Starts the real program under Xvfb and writes PNGs of what a user sees:
# the three size modes, the protocol with a few lines and its font dialog,
# the complex-number view (idle and with an operation pending), the strip shown while another application is active, the open
# main menu and the contact dialog; then the three size modes again at the
# scale factors 1.5 and 2 (QT_SCALE_FACTOR), as "<mode>@<factor>.png".
#
#   scripts/screenshot.sh [build-dir] [out-dir]
#
# Defaults: build-dir "build" (built if needed), out-dir "<build-dir>/screenshots".
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots}

source scripts/deps.sh
quillar_install_deps
quillar_install_packages "${QUILLAR_SCREENSHOT_PACKAGES[@]}"

[ -f "$build/build.ninja" ] || cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target quillar -- --quiet
program="$build/window/shell/quillar"

display=
for n in $(seq 70 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
# Room for the maximum mode at twice the size.
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
chmod 700 "$runtime"
quillar=
cleanup() {
  [ -n "$quillar" ] && kill "$quillar" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

mkdir -p "$out"
XDG_RUNTIME_DIR=$runtime "$program" >"$out/program.log" 2>&1 &
quillar=$!
window=$(xdotool search --sync --onlyvisible --name '^Квиллар$' | head -1)
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')

settle() { sleep 0.6; }
activate() { xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"; settle; }
shot() { import -window "$window" "$out/$1.png"; }
# What lies over the window (menus, dialogs) is cut from the whole screen.
screen_shot() { import -window root "$out/$1.png"; convert "$out/$1.png" -trim +repage "$out/$1.png"; }
# Moves the mouse over a point of the window (the status bar shows its hint).
hover() { xdotool mousemove --window "$window" "$1" "$2"; settle; }

activate
hover 150 300
shot medium
xdotool key ctrl+F4; settle
hover 400 300
shot maximum
# The protocol with a few lines, then the font dialog on one of them.
for expression in '2+2' '3*3' 'Sqrt(2)'; do
  xdotool key Escape
  xdotool type --delay 20 "$expression"
  xdotool key Return
done
settle
shot protocol
xdotool mousemove --window "$window" 450 380 click 1
xdotool key ctrl+Home Down shift+End ctrl+f
fonts=$(xdotool search --sync --onlyvisible --name '^Шрифт$' | head -1)
settle
import -window "$fonts" "$out/font_dialog.png"
xdotool key Escape; settle
activate
# The complex-number panel in the view area: choose "Комплексы", show again.
xdotool mousemove --window "$window" 485 64 click 1; settle
xdotool key ctrl+F4; settle
hover 500 330
shot complex
# 3 + j4 turned to exponential form, then "*" pressed: the pending captions
# and the sign panel.
xdotool mousemove --window "$window" 536 284 click 1 key ctrl+a type 3
xdotool mousemove --window "$window" 536 324 click 1 key ctrl+a type 4
xdotool mousemove --window "$window" 356 340 click 1; settle
xdotool mousemove --window "$window" 540 380 click 1; settle
shot complex_pending
xdotool mousemove --window "$window" 485 32 click 1; settle
xdotool key ctrl+F2; settle
shot minimum
xdotool key ctrl+F3; settle

# Another window takes the focus: the program shrinks to its expression line.
xdotool windowfocus "$root" 2>/dev/null || true
settle
shot inactive
activate

# The main menu on the window's background, left of the memory group.
xdotool mousemove --window "$window" 3 44 click 3
settle
screen_shot menu
xdotool key Escape; settle

# The menus built from the core tables, opened by their keys in the line:
# constants (Ctrl+K), unit conversions (Ctrl+P), decimal prefixes (Ctrl+D)
# and statistics (Ctrl+S).
for menu in k:constants p:factors d:prefixes s:statistics; do
  activate
  xdotool key "ctrl+${menu%%:*}"
  settle
  screen_shot "${menu#*:}"
  xdotool key Escape; settle
done

# The contact dialog, from the help submenu of the main menu.
xdotool mousemove --window "$window" 3 44 click 3
settle
for _ in $(seq 14); do xdotool key Down; done
xdotool key Right Down Down Return
about=$(xdotool search --sync --onlyvisible --name '^Контактная информация$' | head -1)
sleep 1.5
import -window "$about" "$out/contact.png"
xdotool key Escape; settle

# The size modes at larger scales: a new copy of the program for each.
for factor in 1.5 2; do
  kill "$quillar" 2>/dev/null || true
  wait "$quillar" 2>/dev/null || true
  XDG_RUNTIME_DIR=$runtime QT_SCALE_FACTOR=$factor "$program" >>"$out/program.log" 2>&1 &
  quillar=$!
  window=$(xdotool search --sync --onlyvisible --pid "$quillar" --name '^Квиллар$' | head -1)
  activate
  shot "medium@$factor"
  xdotool key ctrl+F4; settle
  shot "maximum@$factor"
  xdotool key ctrl+F2; settle
  shot "minimum@$factor"
done

echo "$out"
ls "$out"/*.png
