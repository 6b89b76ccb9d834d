#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) in build-fuzz and runs each for the
# given time, one after the other, printing the executions and the coverage
# each reached.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#
# SECONDS is per harness (default 60); HARNESS names (fuzz_evaluate, ...)
# pick some of them. The corpora grow in build-fuzz/corpus/<harness> from run
# to run; each run starts from them, from the kept seeds and past failures
# (fuzz/seeds/<name>, fuzz/regressions/<name>) and from seeds taken from the
# tests. A crash or a failed property leaves its input in
# build-fuzz/artifacts/ and in fuzz/regressions/<name>/, where the replay
# test of every later build runs it (commit it with the fix), and makes the
# script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-60}
[ $# -gt 0 ] && shift
build=build-fuzz # the preset's folder

source scripts/deps.sh
quillar_install_packages "${QUILLAR_FUZZ_PACKAGES[@]}"

[ -f "$build/build.ninja" ] || cmake --preset fuzz >/dev/null
cmake --build "$build" --target fuzzers -j 2 -- --quiet

# Each C string literal of the files, with escapes decoded and an optional
# prefix (the harness's option byte), as one seed file.
seeds_from_literals() {
  local out=$1 prefix=$2
  shift 2
  local i=0 literal
  while IFS= read -r literal; do
    printf '%b' "$prefix${literal:1:${#literal}-2}" >"$out/test$i"
    i=$((i + 1))
  done < <(grep -ohE '"([^"\\]|\\.)*"' "$@" 2>/dev/null || true)
}

make_seeds() {
  local name=$1 out=$2
  rm -rf "$out"
  mkdir -p "$out/kept"
  local kept
  for kept in "fuzz/seeds/${name#fuzz_}" "fuzz/regressions/${name#fuzz_}"; do
    [ -d "$kept" ] && find "$kept" -type f ! -name '.*' -exec cp -t "$out/kept/" {} +
  done
  case $name in
  fuzz_evaluate)
    seeds_from_literals "$out" '\x01' tests/core/engine/*.cpp tests/core/format/ResultFormatTest.cpp
    mkdir -p "$out/comma"
    seeds_from_literals "$out/comma" '\x03' tests/core/engine/GrammarTest.cpp
    ;;
  fuzz_is_number) seeds_from_literals "$out" '' tests/core/engine/RadixTest.cpp tests/core/memory/*.cpp tests/window/memory/*.cpp ;;
  fuzz_format_by_picture) ;; # its kept seeds are all it has
  fuzz_data_file) seeds_from_literals "$out" '' tests/core/memory/DataFileTest.cpp tests/window/memory/DataFileWindowTest.cpp ;;
  fuzz_ini_file) seeds_from_literals "$out" '' tests/core/settings/*.cpp tests/window/settings/SettingsTest.cpp ;;
  fuzz_rtf_reader)
    cp tests/core/protocol/fixtures/*.rtf "$out/"
    seeds_from_literals "$out" '' tests/core/protocol/Rtf*.cpp tests/core/protocol/PlainTextTest.cpp
    ;;
  fuzz_rtf_round_trip) seeds_from_literals "$out" '' tests/core/protocol/RtfRoundTripTest.cpp ;;
  fuzz_cp1251) seeds_from_literals "$out" '' tests/core/text/CodecTest.cpp tests/core/engine/TextTest.cpp tests/window/shell/DispatcherTest.cpp ;;
  fuzz_calc_lines) seeds_from_literals "$out" '\x00' tests/cli/*.cpp ;;
  esac
}

dictionary() {
  case $1 in
  fuzz_evaluate | fuzz_is_number | fuzz_calc_lines) echo "-dict=$root/fuzz/dict/expression.dict" ;;
  fuzz_rtf_reader) echo "-dict=$root/fuzz/dict/rtf.dict" ;;
  fuzz_ini_file) echo "-dict=$root/fuzz/dict/ini.dict" ;;
  esac
}

max_len() {
  case $1 in
  fuzz_evaluate | fuzz_is_number) echo 8192 ;; # room for literals beyond the range
  # Large enough for a long font name given to many runs.
  fuzz_rtf_reader) echo 1048576 ;;
  fuzz_ini_file | fuzz_data_file) echo 16384 ;;
  *) echo 4096 ;;
  esac
}

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(fuzz_evaluate fuzz_is_number fuzz_format_by_picture fuzz_data_file fuzz_ini_file
    fuzz_rtf_reader fuzz_rtf_round_trip fuzz_cp1251 fuzz_calc_lines)
fi

failed=()
summary=()
for name in "${harnesses[@]}"; do
  corpus=$root/$build/corpus/$name
  seeds=$root/$build/seeds/$name
  logs=$root/$build/logs/$name
  artifacts=$root/$build/artifacts/$name
  mkdir -p "$corpus" "$logs" "$artifacts"
  rm -f "$artifacts"/*
  make_seeds "$name" "$seeds"
  rm -f "$logs"/fuzz-*.log
  echo "== $name: $seconds s"
  status=0
  # One job at a time: the machine is shared. The job's output goes to
  # fuzz-0.log.
  (cd "$logs" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$root/$build/fuzz/$name" -jobs=1 -workers=1 -max_total_time="$seconds" -print_final_stats=1 \
    -timeout=20 -rss_limit_mb=2048 -max_len="$(max_len "$name")" $(dictionary "$name") \
    -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$logs/driver.log" 2>&1) || status=$?
  log=$logs/fuzz-0.log
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  coverage=$(sed -n 's/.* cov: \([0-9]*\) .*/\1/p' <<<"$last")
  features=$(sed -n 's/.* ft: \([0-9]*\) .*/\1/p' <<<"$last")
  units=$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$last")
  edges=$(sed -n 's/^INFO: Loaded 1 modules *(\([0-9]*\) inline 8-bit counters.*/\1/p' "$log" | head -1)
  if grep -qE '^==[0-9]+==ERROR|property failed|deadly signal|Test unit written|ERROR: libFuzzer' "$log" || [ "$status" -ne 0 ]; then
    result=FAILED
    failed+=("$name")
    grep -E 'property failed|SUMMARY|ERROR|Test unit written' "$log" | head -5 || true
    # Kept with the sources, so that every build's replay test runs it.
    mkdir -p "fuzz/regressions/${name#fuzz_}"
    find "$artifacts" -type f -exec cp -t "fuzz/regressions/${name#fuzz_}/" {} +
  else
    result=ok
  fi
  line=$(printf '%-24s %-6s  executions %10s  coverage %5s of %5s edges  features %6s  corpus %5s' \
    "$name" "$result" "${executions:-?}" "${coverage:-?}" "${edges:-?}" "${features:-?}" "${units:-?}")
  echo "$line"
  summary+=("$line")
done

echo
echo "== summary ($seconds s per harness)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]} (inputs in $build/artifacts/ and fuzz/regressions/)"
  exit 1
fi
