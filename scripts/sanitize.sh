#!/usr/bin/env bash
# Builds test programs with the address and undefined-behaviour sanitizers
# into build-sanitize/ and runs them, each test suite in a process of its own
# as ctest runs them (the embedded store only; the "pg." pass is left out).
# The test command's run takes the platform libraries' programs and the
# module programs that fit CI's time (CLINORA_SANITIZE_MODULES, by default
# the list below); --all takes every module's too (a nightly run).
# --thread builds the programs whose code runs threads (the report threads,
# the stations saving at once) with the thread sanitizer instead, into
# build-tsan/ (a nightly run).
# --build-only builds them and stops (the test command builds them beside its
# tests and runs them after).
# Usage: scripts/sanitize.sh [--build-only] [--all | --thread | test program...]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build_only=""
if [ "${1:-}" = "--build-only" ]; then
  build_only=1
  shift
fi
sanitizers=address,undefined
build="${CLINORA_SANITIZE_DIR:-$src/build-sanitize}"
if [ "${1:-}" = "--thread" ]; then
  sanitizers=thread
  build="${CLINORA_TSAN_DIR:-$src/build-tsan}"
fi
. "$src/scripts/cache-env.sh"
jobs="${CLINORA_JOBS:-$(nproc)}"
. "$src/scripts/runtime-env.sh"
trap 'rm -rf ${runtime_made:+"$runtime_made"}' EXIT

platform=(clinora_rt_tests clinora_data_tests clinora_ui_tests clinora_report_tests)
# What CI adds: the modules whose build and run under the sanitizers fit its
# time (docs/performance.md, "Sanitizers on the module tests").
read -r -a chosen <<<"${CLINORA_SANITIZE_MODULES:-coremod_tests postmod_tests fiscalbridge_tests}"
modules=(coremod_tests printmod_tests stockmod_tests recvmod_tests paymod_tests tillmod_tests bankmod_tests
  caremod_tests lookmod_tests scalemod_tests batchmod_tests postmod_tests buymod_tests salesmod_tests
  fiscalbridge_tests)
# The programs with threads of their own: the data layer's stations and
# locks, the runtime's queues, the report threads, the saves of several stations.
threaded=(clinora_rt_tests clinora_data_tests clinora_report_tests coremod_tests salesmod_tests printmod_tests)
all=""
if [ "${1:-}" = "--all" ]; then
  # Every test program of the tree, whatever its folder: found after the build.
  all=1
  targets=(all)
elif [ "${1:-}" = "--thread" ]; then
  targets=("${threaded[@]}")
elif [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=("${platform[@]}" "${chosen[@]}")
fi

werror=()
if [ -n "${CLINORA_WERROR:-}" ]; then
  werror=(-DCLINORA_WERROR="$CLINORA_WERROR")
fi
if [ ! -f "$build/build.ninja" ]; then
  if [ "$sanitizers" = thread ]; then
    # Line tables are all the sanitizers' reports need.
    cmake -S "$cmake_src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCLINORA_BENCH=OFF \
      -DCLINORA_SANITIZE="$sanitizers" "${werror[@]}"
  else
    # The libraries instrumented at -O0 with their assertions; the test
    # programs' own code built as build/ builds it, so it comes from the
    # compiler cache when build/ was built first (the test command's order).
    cmake -S "$cmake_src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLINORA_BENCH=OFF \
      -DCLINORA_SANITIZE="$sanitizers" -DCLINORA_SANITIZE_TEST_CODE=OFF "${werror[@]}"
  fi
elif [ -n "${CLINORA_WERROR:-}" ] && ! grep -qx "CLINORA_WERROR:BOOL=$CLINORA_WERROR" "$build/CMakeCache.txt"; then
  cmake "${werror[@]}" "$build"
fi
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"
if [ -n "$build_only" ]; then
  exit 0
fi
if [ -n "$all" ]; then
  targets=()
  for t in "$build"/tests/*_tests; do
    [ -x "$t" ] && targets+=("$(basename "$t")")
  done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$src/scripts/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
export CLINORA_SOURCE_DIR="$src"
cd "$build/tests"
logs="$(mktemp -d)"
trap 'rm -rf "$logs" ${runtime_made:+"$runtime_made"}' EXIT
# Every program's suites, "program suite" a line.
for t in "${targets[@]}"; do
  "./$t" --gtest_list_tests | sed -n 's/^\([^ #][^ ]*\)\.\( *#.*\)\{0,1\}$/\1/p' | sed "s|^|$t |"
done >"$logs/suites"
echo "sanitize: $(wc -l <"$logs/suites") suites of ${#targets[@]} programs, $jobs at a time"
export logs
# Whether a log shows a finding: a failed test, or a report of a sanitizer.
found() {
  grep -q -E '^\[  FAILED  \]|ERROR: (AddressSanitizer|LeakSanitizer: detected|ThreadSanitizer)|runtime error:|WARNING: ThreadSanitizer' "$1"
}
suite() {
  local base="$logs/$1.${2//\//_}" log
  for try in 1 2; do
    log="$base.$try.log"
    local rc=0
    timeout 900 "./$1" --gtest_filter="$2.*" --gtest_brief=1 >"$log" 2>&1 || rc=$?
    # 77: nothing failed, something was skipped (the test programs' own code).
    if [ "$rc" = 0 ] || [ "$rc" = 77 ]; then
      echo "ok   $1 $2"
      [ "$try" = 1 ] || echo "$base.1.log" >>"$logs/retried"
      return
    fi
    # The leak checker's own failure (its tracer, which stops every thread to
    # scan them, crashed) is no finding in the suite: it runs once more, but
    # only when no test failed and nothing was found before the crash.
    [ "$try" = 1 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" && ! found "$log" || break
    echo "again $1 $2: the leak checker itself failed"
  done
  echo "FAIL $1 $2"
  for l in "$base".*.log; do echo "$l" >>"$logs/failed"; done
  echo "$1 $2" >>"$logs/failedsuites"
}
export -f found
export -f suite
xargs -P "$jobs" -L 1 bash -c 'suite "$0" "$1"' <"$logs/suites"
if [ -s "$logs/failed" ]; then
  while read -r log; do
    echo "== $log"
    cat "$log"
  done <"$logs/failed"
  echo "sanitize: $(wc -l <"$logs/failedsuites") suites failed" >&2
  exit 1
fi
if [ -s "$logs/retried" ]; then
  # The first run of a suite the leak checker failed in, kept for the record.
  while read -r log; do
    echo "== $log (the leak checker failed; the suite passed when run again)"
    tail -n 20 "$log"
  done <"$logs/retried"
fi
echo "sanitize: every suite passed"
