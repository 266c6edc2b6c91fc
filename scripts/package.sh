#!/usr/bin/env bash
# Builds the Debian package the way it is released: a Release build with
# Debian's hardening flags, without tests and benchmarks, in its own folder
# (build-package/, or $CLINORA_PACKAGE_DIR), then checks it with lintian.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
build="${CLINORA_PACKAGE_DIR:-$src/build-package}"
bash "$src/scripts/install-deps.sh"
export CCACHE_BASEDIR="$src" CCACHE_NOHASHDIR=1
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLINORA_HARDEN=ON \
    -DCLINORA_TESTS=OFF -DCLINORA_BENCH=OFF
fi
cmake --build "$build" --parallel "${CLINORA_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB)
deb="$(ls -t "$build"/clinora_*.deb | head -n 1)"
lintian --fail-on error "$deb"
echo "$deb"
