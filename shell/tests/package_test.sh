#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and runs the
# installed program from there as a user with a fresh home would.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FALLO: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" > "$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log"; fail "cpack"; }
deb="$(ls "$tmp"/pkg/clinora_*.deb)"
lintian --fail-on error "$deb" || fail "lintian reports errors"

dpkg-deb -x "$deb" "$tmp/root"
prog="$tmp/root/usr/bin/clinora"
[ -L "$prog" ] || fail "no /usr/bin/clinora"

out="$("$prog" --version)" || fail "--version ended with $?"
[[ "$out" == "Clinora "* ]] || fail "--version said: $out"
"$prog" --help | grep -q -- "--estacion" || fail "--help"
rc=0; "$prog" --opcion-mala 2> "$tmp/err" > /dev/null || rc=$?
[ "$rc" -eq 2 ] || fail "a bad option ended with $rc, not 2"
grep -q -- "--help" "$tmp/err" || fail "a bad option shows no usage"

# A fresh user: settings, key, log and data go under the XDG data folder.
export HOME="$tmp/home" QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"
(cd "$tmp/root" && find . -printf '%p %s %T@\n' | sort) > "$tmp/before"
"$prog" > "$tmp/run.log" 2>&1 &
pid=$!
station="$HOME/.local/share/clinora"
for _ in $(seq 600); do
  if [ -f "$station/datos/clinora.key" ] && grep -q "Carpeta de datos" "$station/registro/clinora.log" 2>/dev/null; then
    break
  fi
  kill -0 "$pid" 2>/dev/null || { cat "$tmp/run.log"; fail "the program ended at start-up"; }
  sleep 0.1
done
[ -f "$station/Suite.ini" ] || fail "no station settings in $station"
grep -q "RutaDatos=$station/datos" "$station/Suite.ini" || fail "the data folder is not the station's"
[ -f "$station/datos/clinora.key" ] || { cat "$tmp/run.log"; fail "no secrets key in the data folder"; }
[ "$(stat -c %a "$station/datos/clinora.key")" = 600 ] || fail "the key is not 0600"
ls "$station/datos" | grep -q . || fail "no data"
grep -q "Inicio de Clinora" "$station/registro/clinora.log" || fail "no start-up line in the log"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
(cd "$tmp/root" && find . -printf '%p %s %T@\n' | sort) > "$tmp/after"
diff "$tmp/before" "$tmp/after" || fail "the program wrote into its install folder"
echo "paquete correcto: $(basename "$deb")"
