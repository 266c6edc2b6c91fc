#!/usr/bin/env bash
# Builds the platform libraries and their tests with the address and
# undefined-behaviour sanitizers into build-sanitize/ and runs those tests.
# Usage: scripts/sanitize.sh [ctest -R pattern]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${CLINORA_SANITIZE_DIR:-$src/build-sanitize}"
# ccache hits across clones in different folders; the test programs' precompiled
# header is made in the same build as the files that use it (hence the mtimes).
export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
if [ ! -f "$build/build.ninja" ]; then
  # Line tables are all the sanitizers' reports need.
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCLINORA_BENCH=OFF \
    -DCLINORA_SANITIZE=address,undefined
fi
targets=(clinora_rt_tests clinora_data_tests clinora_ui_tests clinora_report_tests)
cmake --build "$build" --parallel "${CLINORA_JOBS:-$(nproc)}" --target "${targets[@]}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export CLINORA_SOURCE_DIR="$src"
cd "$build/tests"
for t in "${targets[@]}"; do
  echo "== $t"
  "./$t" --gtest_brief=1
done
