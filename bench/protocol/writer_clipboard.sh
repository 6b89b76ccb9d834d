#!/usr/bin/env bash
# Writes the fixtures tests/core/protocol/fixtures/writer_clipboard.rtf and
# .html again: what LibreOffice Writer puts on the X clipboard (text/rtf and
# text/html, as xclip reads them) when it copies the line
# "Жирный курсив подчёркнутый зачёркнутый обычный" (Liberation Serif 12 pt,
# black; bold, italic, underlined and struck-out words). The window tests
# and scripts/e2e-protocol.sh paste them. Writer is too large for the tests
# (apt-get install libreoffice-writer), so this is run by hand.
#
#   bench/protocol/writer_clipboard.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in soffice Xvfb openbox xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "$tool not found" >&2; exit 2; }
done
source scripts/e2e-lib.sh
skip() { echo "$1" >&2; exit 2; }
make_workspace writer-clipboard
start_display Xvfb 1280x900x24 96

cat >"$work/line.html" <<'EOF'
<html><head><meta charset="utf-8"></head><body>
<p style="font-family:'Liberation Serif';font-size:12pt;color:#000000"><b>Жирный</b> <i>курсив</i> <u>подчёркнутый</u> <s>зачёркнутый</s> обычный</p>
</body></html>
EOF
profile="file://$work/profile"
soffice -env:UserInstallation="$profile" --headless --convert-to odt --outdir "$work" "$work/line.html" >/dev/null 2>&1
soffice -env:UserInstallation="$profile" --norestore --nologo --writer "$work/line.odt" >"$work/soffice.log" 2>&1 &
started+=($!)
writer_window() { window=$(xdotool search --onlyvisible --name '^line\.odt' 2>/dev/null | head -1); [ -n "$window" ]; }
wait_until 60 writer_window || { echo "Writer did not show line.odt" >&2; exit 1; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
xdotool key ctrl+a ctrl+c
offers_rtf() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx text/rtf; }
wait_until 10 offers_rtf || { echo "Writer's copy offers no text/rtf" >&2; exit 1; }
out=tests/core/protocol/fixtures
xclip -selection clipboard -t text/rtf -o >"$out/writer_clipboard.rtf"
xclip -selection clipboard -t text/html -o >"$out/writer_clipboard.html"
echo "written: $out/writer_clipboard.rtf $out/writer_clipboard.html"
