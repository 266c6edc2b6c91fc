#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and runs the
# installed program from there as a user with a fresh home would.
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
# What the tools leave in the temporary folder (lintian's ELF cache) goes with it.
export TMPDIR="$tmp"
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
# What the windows start is brought along by a station's apt.
recommends="$(dpkg-deb -f "$deb" Recommends)"
for p in xdg-utils libreoffice-calc libreoffice-writer postgresql-client hunspell-es; do
  [[ ", $recommends," == *", $p,"* ]] || fail "the package does not recommend $p: $recommends"
done

dpkg-deb -x "$deb" "$tmp/root"
prog="$tmp/root/usr/bin/clinora"
[ -L "$prog" ] || fail "no /usr/bin/clinora"
# The program holds its libraries and loads the office automation library at
# the first suite started: it needs no library of ours nor of the suite, and
# the automation library is there to be loaded.
needed="$(readelf -d "$tmp/root/usr/lib/clinora/Clinora" | grep NEEDED || true)"
if grep -q -E "libclinora|mod\.so|libfiscalbridge|libuno" <<< "$needed"; then
  fail "the program loads at start: $(grep -o -E "lib(clinora|uno)[^]]*|[a-z]+mod\.so[^]]*" <<< "$needed" | tr '\n' ' ')"
fi
# The libraries loaded at their first use (mail, data server, PDF, workbook,
# document package) are not linked, and the package depends on them.
if grep -q -E "libcurl|libpq|libqpdf|libxlsxwriter|libzip" <<< "$needed"; then
  fail "the program links what it loads at first use: $(grep -o -E "lib(curl|pq|qpdf|xlsxwriter|zip)[^]]*" <<< "$needed" | tr '\n' ' ')"
fi
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libcurl4 libpq5 libqpdf29 libxlsxwriter4 libzip4; do
  [[ ", $depends," == *", $p,"* ]] || fail "the package does not depend on $p: $depends"
done
if grep -q "libreoffice" <<< "$(readelf -d "$tmp/root/usr/lib/clinora/Clinora")"; then
  fail "the program searches the office suite's folder for libraries"
fi
if [ -f "$build/bin/libclinora_suite_uno.so" ]; then
  [ -f "$tmp/root/usr/lib/clinora/libclinora_suite_uno.so" ] || fail "no office automation library in the package"
fi

# The report frame's texts in Spanish sit beside the program.
grep -q "^PreviewMessage=" "$tmp/root/usr/lib/clinora/frb_nls.ini" 2>/dev/null || fail "no frb_nls.ini beside the program"

out="$("$prog" --version)" || fail "--version ended with $?"
[[ "$out" == "Clinora "* ]] || fail "--version said: $out"
"$prog" --help | grep -q -- "--estacion" || fail "--help"
rc=0; "$prog" --opcion-mala 2> "$tmp/err" > /dev/null || rc=$?
[ "$rc" -eq 2 ] || fail "a bad option ended with $rc, not 2"
grep -q -- "--help" "$tmp/err" || fail "a bad option shows no usage"

# What software centres read of it passes their validator.
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/com.example.clinora.metainfo.xml" > "$tmp/appstream.log" 2>&1 \
  || { cat "$tmp/appstream.log"; fail "appstreamcli"; }

export QT_QPA_PLATFORM=offscreen
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME
(cd "$tmp/root" && find . -printf '%p %s %T@\n' | sort) > "$tmp/before"
# Starts the installed program as a user with HOME $1 and waits until its log
# ($2) says where its data are and the key ($3) is there.
start() {
  export HOME="$1"
  mkdir -p "$HOME"
  "$prog" > "$tmp/run.log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    if [ -f "$3" ] && grep -q "Carpeta de datos" "$2" 2>/dev/null; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || { cat "$tmp/run.log"; fail "the program ended at start-up"; }
    sleep 0.1
  done
  cat "$tmp/run.log"; fail "the program did not start in $HOME"
}
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""; }

# A fresh user: settings in ~/.config/clinora, work files and log in
# ~/.local/state/clinora, the data and its key in ~/.local/share/clinora.
config="$tmp/home/.config/clinora" state="$tmp/home/.local/state/clinora" data="$tmp/home/.local/share/clinora"
start "$tmp/home" "$state/registro/clinora.log" "$data/datos/clinora.key"
[ -f "$config/Suite.ini" ] && [ ! -L "$config/Suite.ini" ] || fail "no station settings in $config"
[ -L "$state/Suite.ini" ] || fail "the station folder $state has no link to its settings"
grep -q "RutaDatos=$data/datos" "$config/Suite.ini" || fail "the data folder is not the user's"
[ "$(stat -c %a "$data/datos/clinora.key")" = 600 ] || fail "the key is not 0600"
ls "$data/datos" | grep -q . || fail "no data"
[ ! -e "$data/Suite.ini" ] || fail "settings in the data folder"
grep -q "Inicio de Clinora .* en la estación $state" "$state/registro/clinora.log" || fail "no start-up line in the log"
stop

# A user of an earlier release: everything in ~/.local/share/clinora, kept there.
old="$tmp/antes/.local/share/clinora"
mkdir -p "$old/datos"
printf '[Sistemas]\nRutaDatos=%s/datos\nCopias=1\n' "$old" > "$old/Suite.ini"
start "$tmp/antes" "$old/registro/clinora.log" "$old/datos/clinora.key"
[ ! -e "$tmp/antes/.config/clinora" ] && [ ! -e "$tmp/antes/.local/state/clinora" ] || fail "the old station was moved"
stop

(cd "$tmp/root" && find . -printf '%p %s %T@\n' | sort) > "$tmp/after"
diff "$tmp/before" "$tmp/after" || fail "the program wrote into its install folder"
echo "paquete correcto: $(basename "$deb")"
