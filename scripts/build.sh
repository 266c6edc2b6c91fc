#!/usr/bin/env bash
# Configures and builds everything into build/ (or $CLINORA_BUILD_DIR).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${CLINORA_BUILD_DIR:-$src/build}"
# ccache hits across clones in different folders.
export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-time_macros}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build "$build" --parallel "${CLINORA_JOBS:-$(nproc)}"
