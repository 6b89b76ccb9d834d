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
build=build-sanitize

source scripts/deps.sh
quillar_install_deps

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLAR_SANITIZE=ON -DQUILLAR_BUILD_GUI=$gui >/dev/null
cmake --build "$build" -j 2 -- --quiet

# halt_on_error: the first report ends the test, so it cannot pass unseen.
# Leaks are checked at every test's exit; the suppressions name only leaks
# inside Qt, fontconfig and other system libraries (see the file).
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/sanitize-leaks.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen

cd "$build"
ctest --output-on-failure -j 2 "$@"
