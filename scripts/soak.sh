#!/usr/bin/env bash
# The long soak of the window: the real main window driven through a seeded
# random sequence of user actions, built with AddressSanitizer, UBSan and the
# leak checker (in build-sanitize, as scripts/sanitize.sh builds it), with
# the checks after every action and a leak check at the end.
#
#   scripts/soak.sh [ACTIONS] [SEED] [quillar_soak options...]
#
# ACTIONS defaults to 200000, SEED to 1. The figures of the run (actions per
# second, resident memory, what the lists hold) are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

actions=${1:-200000}
seed=${2:-1}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
build=build-sanitize # the preset's folder

source scripts/deps.sh
quillar_install_deps

cmake --preset sanitize >/dev/null
cmake --build "$build" --target quillar_soak -j 2 -- --quiet

source scripts/sanitize-env.sh

/usr/bin/time -f 'soak: %e s wall, peak resident %M KB' \
  "$build/tests/window/soak/quillar_soak" --seed "$seed" --actions "$actions" "$@"
