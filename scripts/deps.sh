# Installs the Debian packages the build, the tests and the program need.
# Sourced by run.sh, test.sh and the other scripts; silent when everything is
# there. Every package the project uses is named here, nowhere else.

# clang: its fuzzer/FuzzedDataProvider.h for the fuzzers' replay tests.
# python3: the settings file read back with configparser
# (scripts/check-settings-configparser.sh, the test settings_configparser).
QUILLAR_PACKAGES=(
  g++ cmake ninja-build pkg-config clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libx11-dev libxcb1-dev libfontconfig-dev libxtst-dev
  xvfb xauth x11-utils x11-xserver-utils xdotool xclip openbox dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
  weston xwayland qt6-wayland
  fonts-dejavu-core fonts-liberation fonts-comic-neue
  time poppler-utils python3
  clang
)

# Tools of single scripts, installed by the script that uses them.
QUILLAR_SCREENSHOT_PACKAGES=(imagemagick)                 # scripts/screenshot.sh
QUILLAR_DESKTOP_CHECK_PACKAGES=(desktop-file-utils appstream)  # scripts/check-desktop.sh
QUILLAR_PACKAGE_PACKAGES=(dpkg-dev)                        # scripts/package.sh
QUILLAR_FUZZ_PACKAGES=(clang libclang-rt-dev cmake ninja-build)  # scripts/fuzz.sh
QUILLAR_WINDOWS_PACKAGE_PACKAGES=(nsis zip binutils-mingw-w64-x86-64)  # scripts/windows-package.sh
# scripts/windows-install-check.sh
QUILLAR_WINDOWS_INSTALL_CHECK_PACKAGES=(wine64 fonts-wine xvfb xauth openbox xdotool xclip x11-utils unzip locales
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64)

# Installs those of the given packages that are missing.
quillar_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q >/dev/null
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# The packages of the build, the tests and the program.
quillar_install_deps() {
  quillar_install_packages "${QUILLAR_PACKAGES[@]}"
}

# Configures (once, the preset "release" of CMakePresets.json) and builds
# the Release tree in build/ or the given folder.
quillar_build() {
  local build_dir=${1:-build}
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake --preset release -B "$build_dir" >/dev/null
  fi
  cmake --build "$build_dir" -- --quiet
}
