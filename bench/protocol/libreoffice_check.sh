#!/usr/bin/env bash
# Checks the protocol file against LibreOffice Writer, which is too large for
# the tests:
#  1. a protocol file the program writes opens in Writer with its text, line
#     breaks, bold, colours and Cyrillic intact (converted to text and HTML);
#  2. with --fixtures, Writer writes the RTF fixtures of tests/core/protocol/fixtures
#     again: a document with Cyrillic text, several fonts and colours, a
#     table, a picture and bold and italic runs (from libreoffice_source.html),
#     and the program's own file saved again by Writer. protocol_tests reads
#     them.
#
#   bench/protocol/libreoffice_check.sh [build-dir] [--fixtures]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build-bench}
fixtures=no
[ "${2:-}" = "--fixtures" ] && fixtures=yes

command -v soffice >/dev/null || { echo "soffice not found (apt-get install libreoffice-writer-nogui)" >&2; exit 2; }
[ -f "$build/build.ninja" ] || cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target quillar_protocol_sample -- --quiet

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own, so that a running Writer is not disturbed.
office() { soffice -env:UserInstallation="file://$work/profile" --headless "$@" >/dev/null 2>&1; }

"$build/bench/protocol/quillar_protocol_sample" "$work/sample.doc"
office --infilter="Rich Text Format" --convert-to 'txt:Text (encoded):UTF8' --outdir "$work" "$work/sample.doc"
office --infilter="Rich Text Format" --convert-to html --outdir "$work" "$work/sample.doc"

failed=0
check() { # description, command...
  local what=$1; shift
  if "$@"; then echo "ok:     $what"; else echo "FAILED: $what"; failed=1; fi
}
expected=$'2+2 = 4\nСумма чисел в списке памяти = 6\n\nКрасный зелёный курсив\nπ ≈ 3,14 Ω'
text=$(sed '1s/^\xEF\xBB\xBF//' "$work/sample.txt" | tr -d '\r')
check "text and line breaks" test "$text" = "$expected"
html=$(tr '\n' ' ' <"$work/sample.html")
has() { grep -qE -- "$1" <<<"$html"; }
check "bold run" has '<b>6</b>'
check "protocol's own look: navy, bold, 10 pt" has 'color="#000080".*<b>2\+2 += 4</b>'
check "red run in another font and size" has 'color="#ff0000"><font face="Liberation Sans[^"]*"><font size="3" style="font-size: 12pt">Красный'
check "green italic run" has 'color="#008000">.*<i>зелёный +курсив</i>'
check "characters outside Windows-1251" has 'π +≈ 3,14 Ω'

if [ "$fixtures" = yes ]; then
  out=tests/core/protocol/fixtures
  office --infilter="HTML (StarWriter)" --convert-to rtf --outdir "$work" "$out/libreoffice_source.html"
  cp "$work/libreoffice_source.rtf" "$out/libreoffice_document.rtf"
  office --infilter="Rich Text Format" --convert-to rtf --outdir "$work/resaved" "$work/sample.doc"
  cp "$work/resaved/sample.rtf" "$out/libreoffice_resaved.rtf"
  echo "written: $out/libreoffice_document.rtf $out/libreoffice_resaved.rtf"
fi
exit $failed
