#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration that ships and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
quillar_install_deps
quillar_build build
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
