#!/usr/bin/env bash
# Makes the Windows Qt the window is built with ready, and prints the folder
# of its installation (the one holding bin/, lib/cmake/Qt6 and plugins/).
#
#   qt=$(scripts/windows-qt.sh)
#
# Taken, in this order:
# 1. from the cache (.cache/windows-qt, or QUILLAR_WINDOWS_QT_CACHE) when it
#    holds what step 2 or 3 would make now;
# 2. from the shared tarball ../shared/windows-qt/ (or
#    QUILLAR_SHARED_WINDOWS_QT) when it is there and its SHA-256 is the one
#    scripts/windows-qt.sha256 pins: unpacked into the cache (a second);
# 3. else built from Debian's qt6-base source package by
#    scripts/windows-qt-recipe.sh into the cache (about 11 minutes on two
#    processors).
# A Qt that can be had none of these ways is an error with its reason and a
# non-zero status; nothing goes on without it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${QUILLAR_WINDOWS_QT_CACHE:-$root/.cache/windows-qt}
shared=${QUILLAR_SHARED_WINDOWS_QT:-$root/../shared/windows-qt}
tarball_name=qt6-mingw-6.4.2-x86_64-w64-mingw32.tar.xz
prefix=$cache/qt6-mingw
stamp=$prefix/.quillar-origin

say() { echo "windows-qt: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

pinned=$(awk -v name="$tarball_name" '$2 == name {print $1}' "$root/scripts/windows-qt.sha256")
[ -n "$pinned" ] || fail "scripts/windows-qt.sha256 pins no hash for $tarball_name"

# What the recipe makes depends on the recipe, its tool chain and the pinned
# sources: a change to any of them builds anew.
recipe_origin() {
  echo "recipe $(cat "$root/scripts/windows-qt-recipe.sh" "$root/cmake/mingw-w64-x86_64-qt.cmake" \
    "$root/scripts/windows-qt.sha256" | sha256sum | cut -d' ' -f1)"
}

usable() {
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$1" ] && [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] &&
    [ -f "$prefix/bin/Qt6Widgets.dll" ]
}

wanted=
if [ -f "$shared/$tarball_name" ]; then
  wanted="tarball $pinned"
  if ! usable "$wanted"; then
    actual=$(sha256sum "$shared/$tarball_name" | cut -d' ' -f1)
    if [ "$actual" = "$pinned" ]; then
      say "unpacking $shared/$tarball_name into $cache"
      rm -rf "$prefix"
      mkdir -p "$cache"
      tar -C "$cache" -xJf "$shared/$tarball_name" || fail "cannot unpack $shared/$tarball_name"
      [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] || fail "$shared/$tarball_name holds no qt6-mingw/ installation"
      echo "$wanted" >"$stamp"
    else
      say "$shared/$tarball_name has the SHA-256 $actual, not the pinned $pinned: building Qt from Debian's source instead"
      wanted=
    fi
  fi
else
  say "no $tarball_name in $shared: building Qt from Debian's source"
fi

if [ -z "$wanted" ]; then
  wanted=$(recipe_origin)
  if usable "$wanted"; then
    say "the Qt the recipe built is in $cache"
  else
    say "building Qt with scripts/windows-qt-recipe.sh in $cache/recipe (log: $cache/recipe.log)"
    rm -rf "$prefix"
    mkdir -p "$cache"
    if ! "$root/scripts/windows-qt-recipe.sh" "$cache/recipe" "$prefix" >"$cache/recipe.log" 2>&1; then
      tail -25 "$cache/recipe.log" >&2
      fail "building the Windows Qt failed (whole log: $cache/recipe.log)"
    fi
    [ -f "$prefix/bin/Qt6Widgets.dll" ] || fail "the recipe ended without Qt6Widgets.dll in $prefix"
    echo "$wanted" >"$stamp"
  fi
fi
echo "$prefix"
