#!/usr/bin/env bash
# Builds the core libraries, quillar-calc and the core tests for 64-bit
# Windows with MinGW-w64 (cmake/mingw-w64-x86_64.cmake) in build-windows and
# runs them under Wine: every core test, then quillar-calc.exe over the
# expression corpus and over the cases of tests/cli/program-cases.txt,
# compared byte for byte with the Linux build of quillar-calc.
#
#   scripts/windows-check.sh [CORPUS-LINES]      (100000 by default)
#
# Wine runs headless in a private prefix inside the build folder; its server
# is stopped at the end. Exits non-zero on any failure or difference.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
lines=${1:-100000}
build=build-windows
host=build-windows-host

source scripts/deps.sh
QUILLAR_PACKAGES=(g++ g++-mingw-w64-x86-64-posix wine64 googletest cmake ninja-build libbenchmark-dev)
quillar_install_deps

wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
export WINEDEBUG=-all WINEPREFIX=$root/$build/wine-prefix WINEDLLOVERRIDES="mscoree,mshtml="
# Both builds read the C locale: "." and "," as separators. Its UTF-8 form,
# since Wine names Unix files in the locale's character set and plain C
# cannot hold a Cyrillic name.
export LC_ALL=C.UTF-8

step() { printf '== %s (%s)\n' "$1" "$(date +%T)"; }

step "cross build"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DQUILLAR_BUILD_GUI=OFF >/dev/null
fi
cmake --build "$build" -j 2 -- --quiet

step "Linux quillar-calc and corpus"
if [ ! -f "$host/build.ninja" ]; then
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLAR_BUILD_GUI=OFF \
    -DQUILLAR_BUILD_TESTS=OFF -DQUILLAR_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$host" -j 2 --target quillar-calc quillar_corpus -- --quiet

linux_calc=$root/$host/cli/quillar-calc
windows_calc=$root/$build/cli/quillar-calc.exe
mkdir -p "$WINEPREFIX"
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
step "Wine prefix"
"$wine" wineboot --init >/dev/null 2>&1 || true
"$wineserver" -w
# One server for every run that follows. Without it each run starts a server
# and Wine's services anew (about a second a run), and a run that meets a
# server still shutting down can end before the program starts. The services
# outlive the run that starts them and keep its output open, so a run with
# no output of its own starts them (a test's output left open would keep
# ctest waiting).
"$wineserver" -p
"$wine" "$windows_calc" --help </dev/null >/dev/null 2>&1

step "core tests under Wine"
(cd "$build" && ctest -j 2 --output-on-failure)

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

step "result"
echo "core tests passed under Wine; quillar-calc compared over $lines corpus lines (3 option sets, $corpus_differences lines different) and $cases cases: $differences failed comparisons"
[ "$differences" -eq 0 ]
