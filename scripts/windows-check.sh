#!/usr/bin/env bash
# Builds everything for 64-bit Windows (scripts/windows-build.sh: the
# Windows Qt, the core, quillar-calc.exe, quillar.exe and every test that
# applies to Windows, in build-windows) and proves it under Wine: every test
# under Wine, quillar-calc.exe over the expression corpus and over the cases
# of tests/cli/program-cases.txt compared byte for byte with the Linux build
# of quillar-calc, then the real window end to end (scripts/e2e-windows.sh).
#
#   scripts/windows-check.sh [CORPUS-LINES]      (100000 by default)
#
# The tests run in a Wine prefix of their own, made anew in the build
# folder, on an X display of their own (Xvfb), since some of them need real
# windows (a broadcast of the regional settings, the end of a session); one
# Wine server serves all of their runs and is stopped at the end, with the
# display. The end-to-end script has its own prefix, display and server.
# JOBS (default: the processors) sets the parallel jobs. Exits non-zero on
# any failure or difference.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
lines=${1:-100000}
build=build-windows
host=build-windows-host
jobs=${JOBS:-$(nproc)}

source scripts/deps.sh
QUILLAR_PACKAGES=(g++ g++-mingw-w64-x86-64-posix wine64 fonts-wine googletest cmake ninja-build libbenchmark-dev
  xvfb xauth openbox xdotool xclip x11-utils x11-xserver-utils imagemagick)
quillar_install_deps

step() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }

step "Windows build"
JOBS=$jobs scripts/windows-build.sh "$build"

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=-all WINEPREFIX=$root/$build/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml="
# Both builds read the C locale: "." and "," as separators. Its UTF-8 form,
# since Wine names Unix files in the locale's character set and plain C
# cannot hold a Cyrillic name.
export LC_ALL=C.UTF-8

step "Linux quillar-calc and corpus"
if [ ! -f "$host/build.ninja" ]; then
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLAR_BUILD_GUI=OFF \
    -DQUILLAR_BUILD_TESTS=OFF -DQUILLAR_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$host" -j "$jobs" --target quillar-calc quillar_corpus -- --quiet

linux_calc=$root/$host/cli/quillar-calc
windows_calc=$root/$build/cli/quillar-calc.exe
# An X display for the tests' windows, on a number no other server uses.
display=
for n in $(seq 60 99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || { echo "windows-check: no free X display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$root/$build/xvfb.log" 2>&1 &
xvfb=$!
trap '"$wineserver" -k >/dev/null 2>&1 || true; kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "windows-check: Xvfb did not start: $(head -c 300 "$root/$build/xvfb.log")" >&2; exit 1; }
export DISPLAY=:$display

step "Wine prefix"
# A new prefix each run: the tests change it (regional settings, a
# printer) and find it as a new Windows installation has it.
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1 || true
"$wineserver" -w
# The faces of a Windows installation that Debian's Wine keeps in
# fonts-wine and puts into no prefix: Tahoma, Wine's "MS Shell Dlg", and
# "MS Sans Serif" as the bitmap face Windows has of it.
cp /usr/share/wine/fonts/tahoma*.ttf /usr/share/wine/fonts/sserife.fon "$WINEPREFIX/drive_c/windows/Fonts/"
# One server for every run that follows. Without it each run starts a server
# and Wine's services anew (about a second a run), and a run that meets a
# server still shutting down can end before the program starts. The services
# outlive the run that starts them and keep its output open, so a run with
# no output of its own starts them (a test's output left open would keep
# ctest waiting).
"$wineserver" -p
"$wine" "$windows_calc" --help </dev/null >/dev/null 2>&1

step "tests under Wine"
(cd "$build" && ctest -j "$jobs" --output-on-failure)

work=$root/$build/compare
rm -rf "$work"
mkdir -p "$work"
differences=0

# windows_run INPUT-FILE ARGUMENTS...: quillar-calc.exe under Wine into
# windows.out, windows.err and the caller's $status_windows.
windows_run() {
  local input=$1
  shift
  status_windows=0
  "$wine" "$windows_calc" "$@" <"$input" >"$work/windows.out" 2>"$work/windows.err" || status_windows=$?
}

# Whether the last runs matched (the caller's $status_linux and
# $status_windows).
same_as_linux() {
  cmp -s "$work/linux.out" "$work/windows.out" && cmp -s "$work/linux.err" "$work/windows.err" &&
    [ "$status_linux" -eq "$status_windows" ]
}

# compare NAME INPUT-FILE ARGUMENTS...: both programs, the same bytes; the
# lines that differ are counted in $differing_lines. The program gives the
# same bytes for the same input every time, so a Windows run that differs is
# run once more: when the second run matches, the first was Wine failing
# around the program (it is reported, with what it printed, and not counted).
compare() {
  local name=$1 input=$2
  shift 2
  differing_lines=0
  local status_linux=0 status_windows=0
  "$linux_calc" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err" || status_linux=$?
  windows_run "$input" "$@"
  same_as_linux && return 0
  local first_status=$status_windows first_bytes first_err
  first_bytes=$(wc -c <"$work/windows.out")
  first_err=$(head -c 600 "$work/windows.err")
  windows_run "$input" "$@"
  if same_as_linux; then
    echo "WINE FAILED ONCE: $name: the first run ended with status $first_status after $first_bytes bytes of output${first_err:+ and printed on standard error: $first_err}; the second run matched"
    return 0
  fi
  differences=$((differences + 1))
  differing_lines=$(diff <(cat "$work/linux.out" "$work/linux.err") <(cat "$work/windows.out" "$work/windows.err") |
    grep -c '^<' || true)
  echo "DIFFERENT: $name (exit status $status_linux on Linux, $status_windows on Windows, $differing_lines lines; twice)"
  diff <(paste -d'|' "$input" "$work/linux.out") <(paste -d'|' "$input" "$work/windows.out") | head -12 || true
  if ! cmp -s "$work/linux.err" "$work/windows.err"; then
    echo "standard error on Linux, then on Windows:"
    head -c 600 "$work/linux.err"
    echo "--"
    head -c 600 "$work/windows.err"
  fi
}

# The corpus runs every function over random arguments, and the two C
# libraries' exponential and logarithm differ in the last of the 64 bits
# now and then; an ill-conditioned expression (FRAC of a large sum of CH
# values) shows that in its printed digits. Such lines are listed; more than
# one in a thousand fails the check, which a real fault (the x87 reduction of
# large trigonometric arguments gave 220 in 100,000) exceeds.
step "quillar-calc.exe over the corpus ($lines expressions)"
"$root/$host/bench/quillar_corpus" "$lines" >"$work/corpus.txt"
corpus_differences=0
for options in "" "--rad --exp --precision 15" "--money --protocol --precision 0"; do
  before=$differences
  # shellcheck disable=SC2086 # the options are words
  compare "corpus ${options:-(no options)}" "$work/corpus.txt" $options
  if [ "$differences" -gt "$before" ]; then
    corpus_differences=$((corpus_differences + differing_lines))
    if [ $((differing_lines * 1000)) -le "$lines" ]; then
      differences=$before # within the libraries' last bits
    fi
  fi
done

step "quillar-calc.exe over the program cases"
cases=0
while IFS= read -r line; do
  case $line in '#'* | '') continue ;; esac
  arguments=${line%%|*}
  input=${line#*|}
  input=${input# }
  printf '%b' "$input" >"$work/input.txt"
  eval "set -- $arguments"
  compare "case: $line" "$work/input.txt" "$@"
  cases=$((cases + 1))
done <tests/cli/program-cases.txt

# Lines at and beyond the bound of a line.
# "1+1+...+1", 1,048,575 characters; made in one go (a shell loop that grows
# the string copies it each turn: a minute and a half).
sum=1$(printf '+1%.0s' $(seq 524287))
printf '%s \n2+2\n' "$sum" >"$work/input.txt"
compare "a line at the bound" "$work/input.txt"
printf '%s+1+1\n2+2\n' "$sum" >"$work/input.txt"
compare "a line beyond the bound" "$work/input.txt" --protocol
cases=$((cases + 2))

"$wineserver" -k >/dev/null 2>&1 || true

step "the window under Wine, end to end"
e2e_status=0
QUILLAR_E2E_SCREENSHOTS=$root/$build/screenshots scripts/e2e-windows.sh "$root/$build/deploy" || e2e_status=$?

step "result"
echo "tests passed under Wine; quillar-calc compared over $lines corpus lines (3 option sets, $corpus_differences lines different) and $cases cases: $differences failed comparisons; the window end to end: status $e2e_status (screenshots in $build/screenshots)"
[ "$differences" -eq 0 ] && [ "$e2e_status" -eq 0 ]
