#!/usr/bin/env bash
# Holds the tree to the layout the README draws and to its two floors:
#  - every folder down to the second level is named in the README's layout
#    block, and every folder the block names exists;
#  - every tests/core/<x>/ has its core/<x>/, every tests/window/<x>/ its
#    window/<x>/ (soak/ and e2e/ test the whole window);
#  - no file under core/ or cli/ includes a Qt header.
# Prints each fault and exits 1 when there is one. Run by CTest as "layout".
#
#   scripts/check-layout.sh [SOURCE-DIR]
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

faults=0
fault() {
  echo "layout: $*"
  faults=$((faults + 1))
}

# The folders of the tree: from git when this is a clone, else from the disk
# (build trees and hidden folders left out).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  tree_dirs=$(git ls-files --cached --others --exclude-standard | sed -n 's|/[^/]*$||p' |
    awk -F/ '{ print $1; if (NF > 1) print $1 "/" $2 }' | grep -v '^\.' | sort -u)
else
  tree_dirs=$(find . -mindepth 1 -maxdepth 2 -type d -not -path './.*' -not -path './build*' | sed 's|^\./||' | sort -u)
fi

# The folders the README's layout block names: the first fenced block of the
# "Developing" section. A line that starts in the first column names a top
# folder; an indented line names folders under the last top folder; every
# word of a line's start that ends in "/" is a folder.
block_dirs=$(awk '
  /^## Developing/ { section = 1; next }
  section && /^```/ { if (inside) exit; inside = 1; next }
  inside {
    indented = ($0 ~ /^ /)
    n = split($0, words, / +/)
    for (i = 1; i <= n; i++) {
      if (words[i] == "") continue
      if (words[i] !~ /\/$/) break
      name = substr(words[i], 1, length(words[i]) - 1)
      if (indented) print top "/" name
      else { top = name; print name }
    }
  }' README.md | sort -u)

[ -n "$block_dirs" ] || fault "README.md has no layout block in its Developing section"

while IFS= read -r dir; do
  [ -n "$dir" ] || continue
  grep -qxF "$dir" <<<"$block_dirs" || fault "$dir/ is not named in the README's layout block"
done <<<"$tree_dirs"

while IFS= read -r dir; do
  [ -n "$dir" ] || continue
  [ -d "$dir" ] || fault "the README's layout block names $dir/, which does not exist"
done <<<"$block_dirs"

for dir in tests/core/*/; do
  sub=$(basename "$dir")
  [ -d "core/$sub" ] || fault "tests/core/$sub/ has no core/$sub/"
done
for dir in tests/window/*/; do
  sub=$(basename "$dir")
  case $sub in soak | e2e) continue ;; esac
  [ -d "window/$sub" ] || fault "tests/window/$sub/ has no window/$sub/"
done

while IFS= read -r line; do
  fault "a Qt header in the core: $line"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|qt[a-z]*/|Qt[A-Za-z]*/)' core cli || true)

if [ "$faults" -gt 0 ]; then
  echo "layout: $faults fault(s)"
  exit 1
fi
echo "layout: ok"
