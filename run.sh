#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration and starts the
# program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
quillar_install_deps
quillar_build build
if [ -x build/window/shell/quillar ]; then
  exec build/window/shell/quillar "$@"
fi
exec build/cli/quillar-calc "$@"
