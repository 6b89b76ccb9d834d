#!/usr/bin/env bash
# Builds the Windows Qt the window needs from Debian's own source package
# qt6-base (6.4.2, the version of the host tools qt6-base-dev-tools): Qt
# Core, Gui, Widgets, PrintSupport, Network and Test as 64-bit Windows DLLs,
# with the platform plugins windows and offscreen, cross-compiled with
# Debian's MinGW-w64 (cmake/mingw-w64-x86_64-qt.cmake). scripts/windows-qt.sh
# runs it when no ready-made Qt can be taken.
#
#   scripts/windows-qt-recipe.sh WORK PREFIX
#
# WORK holds the source tarballs (fetched once, checked against
# scripts/windows-qt.sha256), the patched source and the build; PREFIX
# receives the installation. JOBS (default: the processors) sets the
# parallel jobs. Each step's wall time goes to WORK/times.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$1
prefix=$2
jobs=${JOBS:-$(nproc)}
version=6.4.2
debian_version=6.4.2+dfsg-10
triplet=x86_64-w64-mingw32
sources=$work/sources
orig=$sources/qt6-base_6.4.2+dfsg.orig.tar.xz
patches=$sources/qt6-base_${debian_version}.debian.tar.xz
tree=$work/qtbase-everywhere-src-$version
build=$work/build
mkdir -p "$work" "$sources"

timed() {
  local name=$1 start=$SECONDS
  shift
  echo "== Qt recipe: $name ($(date +%T))"
  "$@"
  echo "$(date '+%F %T') $name: $((SECONDS - start)) s, $jobs jobs" >>"$work/times.log"
}

# The host tools run on this machine while Qt builds; they must be of the
# same version as the source.
check_host_tools() {
  local host
  host=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null || true)
  case $host in
  "$version"+*) ;;
  *)
    echo "Qt recipe: Debian's qt6-base-dev-tools is '${host:-not installed}', not $version" >&2
    return 1
    ;;
  esac
}

# The source package through a deb-src list of the recipe's own (the same
# archive and suites as the machine's binary sources), so that the machine's
# apt lists stay as they are. apt checks the tarballs against the archive's
# signed index; the hashes pinned here check them once more.
fetch_source() {
  if ! sha_ok; then
    local lists=$sources/apt
    rm -rf "$lists"
    mkdir -p "$lists/parts" "$lists/state/partial"
    local found=
    for list in /etc/apt/sources.list.d/*.sources; do
      [ -f "$list" ] || continue
      sed 's/^Types:.*/Types: deb-src/' "$list" >"$lists/parts/$(basename "$list")"
      found=yes
    done
    if [ -z "$found" ] && [ -f /etc/apt/sources.list ]; then
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$lists/parts/main.list"
    fi
    : >"$lists/empty.list"
    local apt=(-o "Dir::Etc::SourceParts=$lists/parts" -o "Dir::Etc::SourceList=$lists/empty.list"
      -o "Dir::State::Lists=$lists/state" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    apt-get "${apt[@]}" -q update
    (cd "$sources" && apt-get "${apt[@]}" -q source --download-only "qt6-base=$debian_version")
  fi
  sha_ok || {
    echo "Qt recipe: the source tarballs in $sources are not the ones scripts/windows-qt.sha256 pins" >&2
    return 1
  }
}

sha_ok() {
  [ -f "$orig" ] && [ -f "$patches" ] &&
    (cd "$sources" && grep -E 'qt6-base_' "$root/scripts/windows-qt.sha256" | sha256sum --quiet -c - >/dev/null 2>&1)
}

# The upstream source with Debian's patches (its security fixes among them),
# applied in the order of debian/patches/series.
unpack() {
  rm -rf "$tree" "$work/debian"
  tar -C "$work" -xJf "$orig"
  tar -C "$work" -xJf "$patches"
  local patch_name
  while read -r patch_name; do
    case $patch_name in '' | '#'*) continue ;; esac
    patch -d "$tree" -p1 --quiet --forward <"$work/debian/patches/$patch_name"
  done <"$work/debian/patches/series"
}

# Only what the program and its tests use. Two choices are not about size:
# tablet events are off because Debian's source leaves out the third-party
# wintab headers the windows plugin would include for them, and the feature
# direct2d stays on (only direct2d1_1 is off) because without it Qt Gui
# drops the DirectWrite font engine that Qt PrintSupport's Windows print
# engine calls. Every third-party library is Qt's bundled copy: Debian has
# no MinGW builds of them.
configure() {
  rm -rf "$build"
  cmake -S "$tree" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64-qt.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_pkg_config=OFF -DFEATURE_androiddeployqt=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_direct2d1_1=OFF -DFEATURE_tabletevent=OFF \
    -DINPUT_openssl=no -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF >"$work/configure.log" ||
    {
      tail -30 "$work/configure.log" >&2
      return 1
    }
}

compile() {
  cmake --build "$build" -j "$jobs" -- --quiet
}

install_qt() {
  rm -rf "$prefix"
  cmake --install "$build" --strip >/dev/null
  # The compiler's run-time DLLs beside Qt's, so that a program finds them
  # where it finds Qt (WINEPATH, or its own folder once deployed); Debian's
  # copies carry their debugging information, which is stripped.
  local gcc_dir
  gcc_dir=$(dirname "$("$triplet-g++-posix" -print-libgcc-file-name)")
  cp "$gcc_dir/libstdc++-6.dll" "$gcc_dir/libgcc_s_seh-1.dll" "/usr/$triplet/lib/libwinpthread-1.dll" "$prefix/bin/"
  "$triplet-strip" --strip-unneeded "$prefix/bin/libstdc++-6.dll" "$prefix/bin/libgcc_s_seh-1.dll" \
    "$prefix/bin/libwinpthread-1.dll"
}

timed "host tools" check_host_tools
timed "source" fetch_source
timed "unpack and patch" unpack
timed "configure" configure
timed "build" compile
timed "install" install_qt
