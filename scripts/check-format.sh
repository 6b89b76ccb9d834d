#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted as .clang-format says:
# names each such file with clang-format's own complaints. Run by CTest as
# "format"; `clang-format -i FILE` formats a file.
#
#   scripts/check-format.sh [SOURCE-DIR]
set -euo pipefail
cd "${1:-"$(dirname "$0")/.."}"

if ! command -v clang-format >/dev/null; then
  echo "format: skipped: clang-format is not installed (scripts/deps.sh installs it)"
  exit 77
fi

# The tracked sources in a clone, else every C++ file outside the build trees.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi

if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "format: the files above are not formatted; clang-format -i formats them"
  exit 1
fi
echo "format: ok (${#files[@]} files)"
