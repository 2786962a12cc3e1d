#!/usr/bin/env bash
# Builds the libFuzzer target with the address and undefined-behaviour
# sanitizers and fuzzes the walk for a bounded time, seeded from the sample
# and the test corpus. Fails on any crash, sanitizer report, timeout or leak,
# and on any report that holds a byte which drives a terminal.
# Usage: fuzz/run.sh [seconds, default 60]
# Needs clang and libclang-rt-14-dev.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=$root/build-fuzz

cd "$root"
cmake --preset fuzz
cmake --build --preset fuzz -j2

corpus=$build/corpus
mkdir -p "$corpus"
seeds=("$root/samples" "$root/fuzz/seeds")
[ -d "$root/tests/data" ] && seeds+=("$root/tests/data")

cd "$build"
status=0
ASAN_OPTIONS=detect_leaks=1 ./fuzz/walk_fuzzer -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
  -max_len=65536 -print_final_stats=1 "$corpus" "${seeds[@]}" >fuzz.log 2>&1 || status=$?
grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|ERROR|SUMMARY|Test unit written|^report byte" fuzz.log || true
if [ "$status" -ne 0 ]; then
  echo "fuzzing failed (exit $status); see $build/fuzz.log"
  tail -n 40 fuzz.log
  exit 1
fi
echo "fuzzing passed: no crash, sanitizer report, timeout, leak or control byte in a report in $seconds s"
