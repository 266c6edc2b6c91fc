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
# CLINORA_WERROR=ON (the test command's) makes every warning an error; an
# existing build is configured anew when it was set up otherwise.
werror=()
if [ -n "${CLINORA_WERROR:-}" ]; then
  werror=(-DCLINORA_WERROR="$CLINORA_WERROR")
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" "$@"
elif [ -n "${CLINORA_WERROR:-}" ] && ! grep -qx "CLINORA_WERROR:BOOL=$CLINORA_WERROR" "$build/CMakeCache.txt"; then
  cmake -S "$src" -B "$build" "${werror[@]}"
fi
cmake --build "$build" --parallel "${CLINORA_JOBS:-$(nproc)}"
