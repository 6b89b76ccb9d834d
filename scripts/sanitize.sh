#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize and runs the whole test suite under them: the core tests,
# quillar-calc's and the window's (offscreen). Any report of the sanitizers
# (a memory error, undefined behaviour, a leak) fails its test.
#
#   scripts/sanitize.sh [--core] [CTEST ARGS...]
#
# --core builds and runs the tests of the core and of quillar-calc only,
# without the window (what CI runs).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

gui=ON
if [ "${1:-}" = "--core" ]; then
  gui=OFF
  shift
fi
build=build-sanitize # the preset's folder

source scripts/deps.sh
quillar_install_deps

cmake --preset sanitize -DQUILLAR_BUILD_GUI=$gui >/dev/null
cmake --build "$build" -j 2 -- --quiet

source scripts/sanitize-env.sh

cd "$build"
ctest --output-on-failure -j 2 "$@"
