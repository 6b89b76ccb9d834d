#!/usr/bin/env bash
# Builds the Debian package of the program with CPack: a Release build
# without tests in a folder of its own, then quillar_<version>_<arch>.deb in
# that folder.
#
#   scripts/package.sh [build-dir] [extra cmake arguments...]
#
# Default build-dir: "build-package". Install the result with
#   sudo apt-get install ./build-package/quillar_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quillar_install_deps
build=${1:-build-package}
shift || true

# dpkg-shlibdeps works out the package's library dependencies.
quillar_install_packages "${QUILLAR_PACKAGE_PACKAGES[@]}"

cmake --preset package -B "$build" "$@" >/dev/null
if [ ! -f "$build/CPackConfig.cmake" ]; then
  echo "package.sh: $build has no packaging rules (is packaging/ added to the top-level CMakeLists.txt?)" >&2
  exit 1
fi
cmake --build "$build" -- --quiet
rm -f "$build"/quillar_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quillar_*.deb)
echo "$deb"
