#!/usr/bin/env bash
# The memory of the real program restoring a protocol of a million lines:
# starts it offscreen beside a settings file that keeps the settings, the
# maximum size with the protocol in view and the lines, lets it show its
# window, and prints its peak and resident memory (VmHWM, VmRSS).
#
#   bench/protocol/restore_memory.sh [build-dir] [lines] [seconds]
#
# Defaults: build, 1000000 lines, 15 seconds for the start.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
lines=${2:-1000000}
seconds=${3:-15}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target quillar -- --quiet >/dev/null

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
cp "$build/window/shell/quillar" "$work/quillar"
python3 - "$work/quillar.INI" "$lines" <<'PY'
import sys
path, count = sys.argv[1], int(sys.argv[2])
main = "[Настройки программы Квиллар]\r\n" + "".join(
    "%s\r\n" % line for line in ("RB1_Checked=True", "RB2_Checked=False", "RB3_Checked=True", "RSB18_Down=False",
                                 "RSB19_Down=True", "RSB20_Down=False", "M1_Visible=True"))
with open(path, "wb") as out:
    out.write(main.encode("cp1251"))
    out.write(("[Настройки программы Квиллар.M1_Lines]\r\nCount=%d\r\n" % count).encode("cp1251"))
    for i in range(count):
        out.write(("Item%d=%d*1.5+Sqrt(%d) = %.1f\r\n" % (i, i, i, i * 1.5)).encode("cp1251"))
PY
echo "settings file: $(($(stat -c %s "$work/quillar.INI") / 1000000)) MB, $lines protocol lines"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime HOME=$work "$work/quillar" >"$work/log" 2>&1 &
pid=$!
sleep "$seconds"
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program ended: $(tail -3 "$work/log")"
  exit 1
fi
grep -E '^(VmHWM|VmRSS)' "/proc/$pid/status"
