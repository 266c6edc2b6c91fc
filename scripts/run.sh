#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Clinora and starts it on the
# embedded default data folder (build/bin/datos).
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
bash "$src/scripts/install-deps.sh"
build="${CLINORA_BUILD_DIR:-$src/build}"
. "$src/scripts/cache-env.sh"
bin="$build/bin"
log="$build/compilacion.log"

# Only what the program needs: Clinora (its libraries come with it), the
# programs it starts (sound notes, media player) and the fiscal printer
# simulator a station without a fiscal printer can be pointed at (README).
# The tests are not built.
# The compiler's output goes to a log; only errors reach the screen.
mkdir -p "$build"
echo "Compilando Clinora (el detalle queda en $log) ..."
: >"$log"
# The build's steps as they go ("paso n de N"), every twentieth of the way and
# at the end; the compiler's own lines go only to the log.
progress() {
  local line shown=-1 pct
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      pct=$((BASH_REMATCH[1] * 20 / BASH_REMATCH[2]))
      if [ "$pct" -gt "$shown" ] || [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ]; then
        shown=$pct
        printf '  paso %d de %d (%d %%), %s\n' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" \
          $((BASH_REMATCH[1] * 100 / BASH_REMATCH[2])) "$(date +%H:%M:%S)"
      fi
    fi
  done
}
started=$(date +%s)
if ! {
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$cmake_src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  fi
  cmake --build "$build" --parallel "$(nproc)" --target Clinora audiorec player fiscalsim
} 2>&1 | progress; then
  echo "La compilación falló:" >&2
  pattern="error:|Error [0-9]|CMake Error|FAILED:"
  if grep -q -E "$pattern" "$log"; then
    grep -E -A3 "$pattern" "$log" | head -60 >&2 || true
  else
    tail -40 "$log" >&2
  fi
  echo "Registro completo: $log" >&2
  exit 1
fi
echo "Compilado en $((($(date +%s) - started) / 60)) min $((($(date +%s) - started) % 60)) s."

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
# Qt wants a private runtime folder; a session without one gets its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)"
  export XDG_RUNTIME_DIR
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/Clinora"
fi

# No screen here: a virtual one, on the first free display number.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp > "$build/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$n" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "No se pudo abrir la pantalla virtual :$n (ver $build/xvfb.log)." >&2
    exit 1
  fi
  sleep 0.1
done
export DISPLAY=":$n"
cat <<EOF
Esta sesión no tiene pantalla: Clinora se muestra en la pantalla virtual :$n (Xvfb, proceso $xvfb).
  Verla y usarla: x11vnc -display :$n -localhost, y un visor VNC en este equipo (paquete x11vnc).
  Una captura:    xwd -root -display :$n -out pantalla.xwd (paquete x11-apps).
  Terminar:       Ctrl+C aquí, o cerrar Clinora; la pantalla virtual se cierra con él.
EOF
"$bin/Clinora"
