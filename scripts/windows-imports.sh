#!/usr/bin/env bash
# Checks that a Windows program's folder carries every DLL its programs and
# libraries import: reads the import table of each .exe and .dll in the
# folder and its subfolders (x86_64-w64-mingw32-objdump -p) and fails on an
# import that is neither a DLL in the folder itself (where Windows looks for
# the DLLs of the program started from it, plugins' DLLs included) nor one
# of Windows' own DLLs (packaging/windows/system-dlls.txt). Each file must
# also be a 64-bit Windows file.
#
#   scripts/windows-imports.sh FOLDER
#
# Prints each missing DLL with the files that import it; exits 1 then, 0
# when nothing is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:?usage: windows-imports.sh FOLDER}
objdump=x86_64-w64-mingw32-objdump
command -v "$objdump" >/dev/null || {
  echo "windows-imports: $objdump is not installed (binutils-mingw-w64-x86-64)" >&2
  exit 1
}
[ -d "$folder" ] || {
  echo "windows-imports: no folder $folder" >&2
  exit 1
}

lower() { tr '[:upper:]' '[:lower:]'; }
declare -A known=()
while read -r name; do
  known[$name]=system
done < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$root/packaging/windows/system-dlls.txt" | grep -v '^$' | lower)
while read -r name; do
  known[$name]=shipped
done < <(find "$folder" -maxdepth 1 -type f -iname '*.dll' -printf '%f\n' | lower)

failures=0
files=0
declare -A missing=() spelled=()
while IFS= read -r -d '' file; do
  files=$((files + 1))
  relative=${file#"$folder"/}
  dump=$("$objdump" -p "$file" 2>&1) || {
    echo "windows-imports: $relative: not a Windows file ($(head -1 <<<"$dump"))"
    failures=$((failures + 1))
    continue
  }
  if ! grep -q 'file format pei-x86-64' <<<"$dump"; then
    echo "windows-imports: $relative: not a 64-bit Windows file ($(grep -m1 'file format' <<<"$dump"))"
    failures=$((failures + 1))
  fi
  while read -r import; do
    [ -n "$import" ] || continue
    key=$(lower <<<"$import")
    if [ -z "${known[$key]:-}" ]; then
      missing[$key]+=" $relative"
      spelled[$key]=$import
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0 | sort -z)

for name in "${!missing[@]}"; do
  echo "windows-imports: missing ${spelled[$name]}, imported by${missing[$name]}"
  failures=$((failures + 1))
done
if [ "$files" -eq 0 ]; then
  echo "windows-imports: no .exe or .dll in $folder"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "windows-imports: $files files in $folder import only DLLs of the folder and of Windows"
