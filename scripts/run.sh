#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Clinora and starts it on the
# embedded default data folder (build/bin/datos).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
bash "$src/scripts/install-deps.sh"
bash "$src/scripts/build.sh"
build="${CLINORA_BUILD_DIR:-$src/build}"
unset QT_QPA_PLATFORM
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen here: run on a virtual one so the program still starts.
  exec xvfb-run -a "$build/bin/Clinora"
fi
exec "$build/bin/Clinora"
