#!/usr/bin/env bash
# Builds everything for 64-bit Windows on Debian: the Windows Qt when it is
# not ready (scripts/windows-qt.sh), then in build-windows/ the core,
# quillar-calc.exe, quillar.exe and every test that applies to Windows, and
# lays the program out in build-windows/deploy/ as it runs on Windows:
# quillar.exe, quillar-calc.exe, the help documents, the Qt DLLs and plugins
# and the compiler's run-time DLLs in one folder.
#
#   scripts/windows-build.sh [BUILD-DIR [CMAKE-OPTION...]]
#                                               (default: build-windows)
#
# JOBS (default: the processors) sets the parallel jobs. The configure line
# is kept in this one place; a build folder configured with another line is
# configured again. Exits non-zero when anything fails, Qt included.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-windows}
shift || true
case $build in /*) ;; *) build=$root/$build ;; esac
jobs=${JOBS:-$(nproc)}

source scripts/deps.sh
# The cross compiler and its resource compiler; CMake and Ninja; GoogleTest
# built from source; Debian's Qt as the host tools (moc, rcc, uic) and its
# Russian translation of Qt's own texts; the fonts the tests under Wine read;
# and what building Qt from source takes.
QUILLAR_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build googletest
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n fonts-dejavu-core fonts-liberation fonts-comic-neue
  xz-utils patch)
quillar_install_deps

step() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }

step "Windows Qt"
qt=$(scripts/windows-qt.sh)
echo "Qt for Windows: $qt"

configure=(cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DCMAKE_INSTALL_PREFIX="$build/deploy" "$@")
step "configure"
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$build/quillar-configure" 2>/dev/null)" != "${configure[*]}" ]; then
  # Only a build folder is cleared, never a folder that is none.
  if [ -f "$build/CMakeCache.txt" ]; then rm -rf "$build"; fi
  "${configure[@]}" >/dev/null
  echo "${configure[*]}" >"$build/quillar-configure"
fi

step "build ($jobs jobs)"
cmake --build "$build" -j "$jobs" -- --quiet

step "deploy"
rm -rf "$build/deploy"
cmake --install "$build" >/dev/null
echo "Windows program: $build/deploy/quillar.exe ($(du -sh "$build/deploy" | cut -f1) with Qt)"
