#!/usr/bin/env bash
# Configures and builds everything into build/ (or $CLINORA_BUILD_DIR).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${CLINORA_BUILD_DIR:-$src/build}"
# ccache hits across clones in different folders; the test programs' precompiled
# header is made in the same build as the files that use it (hence the mtimes).
export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build" --parallel "${CLINORA_JOBS:-$(nproc)}"
