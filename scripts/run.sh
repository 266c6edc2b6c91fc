#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Clinora and starts it on the
# embedded default data folder (build/bin/datos).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
bash "$src/scripts/install-deps.sh"
bash "$src/scripts/build.sh"
build="${CLINORA_BUILD_DIR:-$src/build}"
bin="$build/bin"
# A fresh install has no station settings: give this station a data folder
# inside the program folder. An existing Suite.ini is never touched, so a
# station set up by hand keeps its own folders.
if [ ! -f "$bin/Suite.ini" ]; then
  mkdir -p "$bin/datos" "$bin/reportes" "$bin/fotos"
  printf '[Sistemas]\nRutaDatos=%s\nReportes=%s\nFotos=%s\nCopias=1\n' \
    "$bin/datos" "$bin/reportes" "$bin/fotos" > "$bin/Suite.ini.tmp"
  mv "$bin/Suite.ini.tmp" "$bin/Suite.ini"
fi
unset QT_QPA_PLATFORM
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No screen here: run on a virtual one so the program still starts.
  exec xvfb-run -a "$bin/Clinora"
fi
exec "$bin/Clinora"
