#!/usr/bin/env bash
# Builds test programs with the address and undefined-behaviour sanitizers
# into build-sanitize/ and runs them, each test suite in a process of its own
# as ctest runs them (the embedded store only; the "pg." pass is left out).
# The test command's run takes the platform libraries' programs and the
# module programs that fit CI's time (CLINORA_SANITIZE_MODULES, by default
# the list below); --all takes every module's too (a nightly run).
# Usage: scripts/sanitize.sh [--all | test program...]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${CLINORA_SANITIZE_DIR:-$src/build-sanitize}"
jobs="${CLINORA_JOBS:-$(nproc)}"
# ccache hits across clones in different folders; the test programs' precompiled
# header is made in the same build as the files that use it (hence the mtimes).
export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

platform=(clinora_rt_tests clinora_data_tests clinora_ui_tests clinora_report_tests)
# What CI adds: the modules whose build and run under the sanitizers fit its
# time (docs/performance.md, "Sanitizers on the module tests").
read -r -a chosen <<<"${CLINORA_SANITIZE_MODULES:-coremod_tests postmod_tests fiscalbridge_tests}"
modules=(coremod_tests printmod_tests stockmod_tests recvmod_tests paymod_tests tillmod_tests bankmod_tests
  caremod_tests lookmod_tests scalemod_tests batchmod_tests postmod_tests buymod_tests salesmod_tests
  fiscalbridge_tests)
if [ "${1:-}" = "--all" ]; then
  targets=("${platform[@]}" "${modules[@]}")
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
  # Line tables are all the sanitizers' reports need.
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCLINORA_BENCH=OFF \
    -DCLINORA_SANITIZE=address,undefined "${werror[@]}"
elif [ -n "${CLINORA_WERROR:-}" ] && ! grep -qx "CLINORA_WERROR:BOOL=$CLINORA_WERROR" "$build/CMakeCache.txt"; then
  cmake -S "$src" -B "$build" "${werror[@]}"
fi
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$src/scripts/lsan.supp}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export CLINORA_SOURCE_DIR="$src"
cd "$build/tests"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
# Every program's suites, "program suite" a line.
for t in "${targets[@]}"; do
  "./$t" --gtest_list_tests | sed -n 's/^\([^ #][^ ]*\)\.\( *#.*\)\{0,1\}$/\1/p' | sed "s|^|$t |"
done >"$logs/suites"
echo "sanitize: $(wc -l <"$logs/suites") suites of ${#targets[@]} programs, $jobs at a time"
export logs
suite() {
  local log="$logs/$1.${2//\//_}.log"
  for try in 1 2; do
    if timeout 900 "./$1" --gtest_filter="$2.*" --gtest_brief=1 >"$log" 2>&1; then
      echo "ok   $1 $2"
      return
    fi
    # The leak checker's own failure (its tracer, which stops every thread to
    # scan them, crashed) is no finding in the suite: it runs once more.
    [ "$try" = 1 ] && grep -q "LeakSanitizer has encountered a fatal error" "$log" || break
    echo "again $1 $2: the leak checker itself failed"
  done
  echo "FAIL $1 $2"
  echo "$log" >>"$logs/failed"
}
export -f suite
xargs -P "$jobs" -L 1 bash -c 'suite "$0" "$1"' <"$logs/suites"
if [ -s "$logs/failed" ]; then
  while read -r log; do
    echo "== $log"
    cat "$log"
  done <"$logs/failed"
  echo "sanitize: $(wc -l <"$logs/failed") suites failed" >&2
  exit 1
fi
echo "sanitize: every suite passed"
