#!/usr/bin/env bash
# End-to-end check of the protocol's exchange with other programs through
# the real X clipboard: the real program on Xvfb with openbox, driven with
# xdotool, the clipboard read with xclip and filled by clipboard-owner
# (tests/window/e2e/ClipboardOwner.cpp), which offers several formats at
# once, as a word processor does.
#
#   scripts/e2e-protocol.sh [PATH-TO-quillar [PATH-TO-clipboard-owner]]
#
# 1. A copy of the protocol offers plain text, RTF (text/rtf) and HTML
#    (text/html); the program's own line "2+2 = 4" is bold, 10 points, navy
#    in both, and the HTML states every attribute of every run.
# 2. LibreOffice Writer's copy of "Жирный курсив подчёркнутый зачёркнутый
#    обычный" (tests/core/protocol/fixtures/writer_clipboard.*, RTF and HTML
#    as Writer offers them) pastes with its formats, read from the RTF.
# 3. The same HTML alone (as a browser offers it) pastes with the same
#    formats.
#
# Prints "e2e-protocol: ok: ..." or "e2e-protocol: FAILED: ..." per check;
# exits 0 when all pass, 1 on any failure, 77 when no X display server could
# be started.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/window/shell/quillar}
owner=${2:-$(dirname "$program")/../../tests/window/e2e/clipboard-owner}
xserver=${QUILLAR_E2E_XSERVER:-Xvfb}
fixtures=$root/tests/core/protocol/fixtures

[ -x "$owner" ] || { echo "e2e-protocol: FAILED: no clipboard-owner at $owner"; exit 1; }

e2e_name=e2e-protocol
source "$root/scripts/e2e-lib.sh"
need_tools "$xserver" openbox xdotool xclip xprop python3
make_workspace quillar-e2e-protocol
start_display "$xserver" 1024x768x24 96
copy_program "$program"

start_program
expect_window "the program shows its window"
activate || true

# The maximum size shows the protocol (at 288,192 of the window, 329 x 209).
xdotool key ctrl+F4
wait_until 5 size_is 618x452 || failed "Ctrl+F4 gives the maximum size" "client area $(client_size "$window")"
evaluate '2+2'
sleep 0.3

targets() { xclip -selection clipboard -t TARGETS -o 2>/dev/null || true; }
offers() { targets | grep -qx "$1"; }
flavour() { xclip -selection clipboard -t "$1" -o 2>/dev/null || true; }

# Copies the whole protocol: a click in it puts the caret there with
# nothing selected, and Ctrl+C there is the protocol's copy, which takes
# all of it then. Waits until the clipboard holds the program's copy.
copy_protocol() {
  xdotool mousemove --window "$window" 450 380 click 1
  sleep 0.2
  xdotool key ctrl+c
  copied() { offers text/rtf && flavour text/plain | grep -qF "$1"; }
  wait_until 5 copied "$1"
}

# The runs of the program's RTF as "text|face|half points|flags|colour",
# one a line (flags: b i ul strike as written).
rtf_runs() {
  python3 - "$1" <<'PY'
import re, sys
rtf = open(sys.argv[1], "rb").read().decode("latin-1")
fonts = {int(n): name for n, name in re.findall(r"\{\\f(\d+)\\fnil\\fcharset\d+ ([^;]*);\}", rtf)}
table = re.search(r"\{\\colortbl ;(.*?)\}", rtf)
table = table.group(1) if table else ""
colours = [""] + ["#%02x%02x%02x" % tuple(map(int, c)) for c in re.findall(r"\\red(\d+)\\green(\d+)\\blue(\d+);", table)]
def text(raw):
    raw = re.sub(r"\\u(-?\d+)\\'[0-9a-f]{2}", lambda m: chr(int(m.group(1)) % 65536), raw)
    return re.sub(r"\\'([0-9a-f]{2})", lambda m: bytes([int(m.group(1), 16)]).decode("cp1251"), raw)
for font, size, flags, colour, raw in re.findall(
        r"\\plain\\f(\d+)\\fs(\d+)((?:\\(?:b|i|ul|strike))*)\\cf(\d+) (.*?)(?=\\plain|\\par)", rtf, re.S):
    face = fonts.get(int(font), "?")
    colour = colours[int(colour)] if int(colour) < len(colours) else "?"
    print("%s|%s|%s|%s|%s" % (text(raw), face, size, flags, colour))
PY
}

# The spans of the program's HTML as "text|style", one a line.
html_spans() {
  python3 - "$1" <<'PY'
import re, sys
html = open(sys.argv[1], encoding="utf-8").read()
for style, text in re.findall(r'<span style="([^"]*)">([^<]*)</span>', html):
    print("%s|%s" % (text, style))
PY
}

# expect_lines WHAT FILE LINE...: every LINE is a line of FILE.
expect_lines() {
  local what=$1 file=$2 missing=()
  shift 2
  for line in "$@"; do grep -qxF -- "$line" "$file" || missing+=("$line"); done
  if [ ${#missing[@]} -eq 0 ]; then
    ok "$what"
  else
    failed "$what" "not found: ${missing[*]}; found: $(tr '\n' ';' <"$file")"
  fi
}

# 1. The program's copy.
if copy_protocol '2+2 = 4'; then
  ok "the protocol's copy reaches the clipboard"
else
  failed "the protocol's copy reaches the clipboard" "targets: $(targets | tr '\n' ' ')"
fi
missing=()
for target in text/rtf text/html UTF8_STRING; do offers "$target" || missing+=("$target"); done
if [ ${#missing[@]} -eq 0 ]; then
  ok "the copy offers text/rtf, text/html and plain text"
else
  failed "the copy offers text/rtf, text/html and plain text" "missing ${missing[*]}; targets: $(targets | tr '\n' ' ')"
fi
flavour text/rtf >"$work/own.rtf"
flavour text/html >"$work/own.html"
rtf_runs "$work/own.rtf" >"$work/own.rtf.runs"
html_spans "$work/own.html" >"$work/own.html.spans"
expect_lines 'the RTF gives "2+2 = 4" in the protocol'"'"'s look (System, 10 pt, bold, navy)' "$work/own.rtf.runs" \
  '2+2 = 4|System|20|\b|#000080'
expect_lines 'the HTML states every attribute of "2+2 = 4"' "$work/own.html.spans" \
  "2+2 = 4|font-family:'System';font-size:10pt;font-weight:700;font-style:normal;text-decoration:none;color:#000080"

# 2. and 3. A paste from Writer: its RTF and HTML, then its HTML alone.
writer_runs=(
  'Жирный|Liberation Serif|24|\b|#000000'
  'курсив|Liberation Serif|24|\i|#000000'
  'подчёркнутый|Liberation Serif|24|\ul|#000000'
  'зачёркнутый|Liberation Serif|24|\strike|#000000'
)
writer_spans=(
  "Жирный|font-family:'Liberation Serif';font-size:12pt;font-weight:700;font-style:normal;text-decoration:none;color:#000000"
  "курсив|font-family:'Liberation Serif';font-size:12pt;font-weight:400;font-style:italic;text-decoration:none;color:#000000"
  "подчёркнутый|font-family:'Liberation Serif';font-size:12pt;font-weight:400;font-style:normal;text-decoration:underline;color:#000000"
  "зачёркнутый|font-family:'Liberation Serif';font-size:12pt;font-weight:400;font-style:normal;text-decoration:line-through;color:#000000"
)
printf '%s' 'Жирный курсив подчёркнутый зачёркнутый обычный' >"$work/writer.txt"
paste_from() {
  local what=$1 ready=
  shift
  mkfifo "$work/owner.out"
  "$owner" "$@" text/plain="$work/writer.txt" >"$work/owner.out" 2>"$work/owner.log" &
  started+=($!)
  local owner_pid=$!
  exec {owner_in}<"$work/owner.out"
  read -r -t 10 ready <&"$owner_in" || true
  exec {owner_in}<&-
  rm -f "$work/owner.out"
  if [ "$ready" != ready ]; then
    failed "$what: the clipboard owner takes the clipboard" "$(head -c 200 "$work/owner.log")"
    return 1
  fi
  # In place of the whole protocol.
  xdotool mousemove --window "$window" 450 380 click 1
  xdotool key ctrl+a ctrl+v
  sleep 0.5
  kill "$owner_pid" 2>/dev/null || true
  wait "$owner_pid" 2>/dev/null || true
}
for source in rtf html; do
  if [ "$source" = rtf ]; then
    what="Writer's RTF and HTML"
    paste_from "$what" text/rtf="$fixtures/writer_clipboard.rtf" text/html="$fixtures/writer_clipboard.html" || continue
  else
    what="Writer's HTML alone"
    paste_from "$what" text/html="$fixtures/writer_clipboard.html" || continue
  fi
  if ! copy_protocol 'зачёркнутый'; then
    failed "$what: the protocol's copy after the paste" "plain text: $(flavour text/plain | head -c 200)"
    continue
  fi
  flavour text/rtf >"$work/$source.rtf"
  flavour text/html >"$work/$source.html"
  rtf_runs "$work/$source.rtf" >"$work/$source.rtf.runs"
  html_spans "$work/$source.html" >"$work/$source.html.spans"
  expect_lines "$what pastes with its formats (the copy's RTF)" "$work/$source.rtf.runs" "${writer_runs[@]}"
  expect_lines "$what pastes with its formats (the copy's HTML)" "$work/$source.html.spans" "${writer_spans[@]}"
done

end_checks
