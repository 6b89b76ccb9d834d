#!/usr/bin/env bash
# Installs the program into a scratch folder and checks its desktop
# integration there: the .desktop entry with desktop-file-validate, the
# AppStream metadata with appstreamcli (alone and against the installed tree:
# desktop entry, icon and binaries), the icon sizes, the manual pages and the
# help documents beside the program.
#
#   scripts/check-desktop.sh [build-dir]
#
# Default build-dir: "build" (configured and built if needed).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

source scripts/deps.sh
quillar_install_deps
quillar_install_packages "${QUILLAR_DESKTOP_CHECK_PACKAGES[@]}"

[ -f "$build/build.ninja" ] || cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target quillar quillar-calc quillar_man_pages -- --quiet

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    echo "ok    $what"
  else
    echo "FAIL  $what"
    failed=1
  fi
}

id=ru.quillar.Quillar
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
check "desktop-file-validate $id.desktop" desktop-file-validate "$desktop"
check "appstreamcli validate $id.metainfo.xml" appstreamcli validate --no-net --pedantic "$metainfo"
check "appstreamcli validate-tree (entry, icon, binaries agree)" appstreamcli validate-tree --no-net "$root"

check "scalable icon" test -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256; do
  check "${size}x${size} icon" test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
for page in quillar quillar-calc; do
  check "man page $page(1)" test -s "$prefix/share/man/man1/$page.1.gz"
  check "man page $page(1), Russian" test -s "$prefix/share/man/ru/man1/$page.1.gz"
done

program=$(readlink -f "$prefix/bin/quillar")
folder=$(dirname "$program")
check "bin/quillar leads to the program" test -x "$program"
check "bin/quillar-calc" test -x "$prefix/bin/quillar-calc"
check "Quillar.hlp beside the program" test -s "$folder/Quillar.hlp"
check "$(basename "$program").HLP beside the program" test -s "$folder/$(basename "$program").HLP"
check "quillar-calc runs from the install" test "$("$prefix/bin/quillar-calc" "2^3^2")" = 64

exit $failed
