#!/usr/bin/env bash
# Makes the Windows release on Debian: builds the program for Windows
# (scripts/windows-build.sh), installs it stripped into a folder of its own,
# checks that folder against packaging/windows/archive-files.txt (no file
# more, none less) and against the DLLs its files import
# (scripts/windows-imports.sh), then makes of it
#
#   BUILD-DIR/release/quillar-<version>-windows-x64.zip   the portable archive:
#       one folder, quillar-<version>-windows-x64, to unpack anywhere and run
#   BUILD-DIR/release/quillar-<version>-setup.exe         the installer (NSIS)
#
#   scripts/windows-package.sh [BUILD-DIR]      (default: build-windows)
#
# QUILLAR_PACKAGE_SKIP_BUILD=1 takes the build folder as it is. Prints the
# two files with their sizes; exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-windows}

source scripts/deps.sh
quillar_install_packages "${QUILLAR_WINDOWS_PACKAGE_PACKAGES[@]}"

step() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }
fail() {
  echo "windows-package: $*" >&2
  exit 1
}

if [ "${QUILLAR_PACKAGE_SKIP_BUILD:-}" != 1 ]; then
  scripts/windows-build.sh "$build"
fi
[ -f "$build/CMakeCache.txt" ] || fail "no Windows build in $build"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the build in $build gives no version (found '$version')"

name=quillar-$version-windows-x64
work=$root/$build/release
stage=$work/$name
step "the program's folder ($name)"
rm -rf "$work"
mkdir -p "$work"
# --strip: the programs lose their debugging information (the Qt DLLs come
# stripped); the files and their places are the install rules' own.
cmake --install "$build" --prefix "$stage" --strip >/dev/null

list=$root/packaging/windows/archive-files.txt
expected=$(sed -e 's/#.*//' -e 's/[[:space:]]*$//' "$list" | grep -v '^$' | sort)
actual=$(cd "$stage" && find . -type f -printf '%P\n' | sort)
if [ "$expected" != "$actual" ]; then
  echo "windows-package: the program's folder and packaging/windows/archive-files.txt differ:" >&2
  diff <(echo "$expected") <(echo "$actual") | sed -n 's/^</  missing:/p; s/^>/  not in the list:/p' >&2
  exit 1
fi
# Two names that differ only in case are one file on Windows.
duplicates=$(tr '[:upper:]' '[:lower:]' <<<"$actual" | sort | uniq -d)
[ -z "$duplicates" ] || fail "names that Windows takes for one file: $duplicates"
scripts/windows-imports.sh "$stage"

step "portable archive"
zip_file=$work/$name.zip
# The files carry the time of the release's commit, not of the build; -X
# leaves out the Unix owners and modes, which Windows has no use for.
find "$stage" -exec touch -h -d "@${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}" {} +
(cd "$work" && find "$name" -print | LC_ALL=C sort | zip -q -X -9 -@ "$zip_file")

step "installer"
# The installer's own file lists, in the order of archive-files.txt: each
# folder's files after a SetOutPath to it; removal deepest folder first.
install_list=$work/install.nsh
remove_list=$work/remove.nsh
: >"$install_list"
: >"$remove_list"
current=
while IFS= read -r file; do
  folder=$(dirname "$file")
  if [ "$folder" != "$current" ]; then
    if [ "$folder" = . ]; then
      echo 'SetOutPath "$INSTDIR"' >>"$install_list"
    else
      echo "SetOutPath \"\$INSTDIR\\${folder//\//\\}\"" >>"$install_list"
    fi
    current=$folder
  fi
  echo "File \"$stage/$file\"" >>"$install_list"
  echo "Delete \"\$INSTDIR\\${file//\//\\}\"" >>"$remove_list"
done < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' "$list" | grep -v '^$')
while IFS= read -r folder; do
  echo "RMDir \"\$INSTDIR\\${folder//\//\\}\"" >>"$remove_list"
done < <(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | awk '{print gsub("/", "/") "\t" $0}' |
  sort -rn | cut -f2)
# The licence page shows text with its byte-order mark as Unicode.
printf '\xef\xbb\xbf' >"$work/license.txt"
sed 's/$/\r/' "$stage/LICENSE.txt" >>"$work/license.txt"

setup=$work/quillar-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION4="$version.0" \
  -DICON="$root/window/resources/windows/quillar.ico" -DLICENSE="$work/license.txt" \
  -DINSTALL_LIST="$install_list" -DREMOVE_LIST="$remove_list" -DOUTFILE="$setup" \
  ${QUILLAR_NSIS_COMPRESSOR:+-DCOMPRESSOR="$QUILLAR_NSIS_COMPRESSOR"} \
  "$root/packaging/windows/quillar.nsi" >"$work/makensis.log" 2>&1 ||
  {
    tail -20 "$work/makensis.log" >&2
    fail "makensis failed (whole log: $work/makensis.log)"
  }

step "result"
for file in "$zip_file" "$setup"; do
  printf '%s %s bytes (%s)\n' "${file#"$root"/}" "$(stat -c %s "$file")" "$(du -h "$file" | cut -f1)"
done
