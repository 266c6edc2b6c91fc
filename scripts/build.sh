#!/usr/bin/env bash
# Configures and builds everything into build/ (or $CLINORA_BUILD_DIR).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${CLINORA_BUILD_DIR:-$src/build}"
. "$src/scripts/cache-env.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# CLINORA_WERROR=ON (the test command's) makes every warning an error; an
# existing build is configured anew when it was set up otherwise.
werror=()
if [ -n "${CLINORA_WERROR:-}" ]; then
  werror=(-DCLINORA_WERROR="$CLINORA_WERROR")
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$cmake_src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" "$@"
elif [ -n "${CLINORA_WERROR:-}" ] && ! grep -qx "CLINORA_WERROR:BOOL=$CLINORA_WERROR" "$build/CMakeCache.txt"; then
  cmake "${werror[@]}" "$build"
fi
cmake --build "$build" --parallel "${CLINORA_JOBS:-$(nproc)}"
