#!/usr/bin/env bash
# The road of docs/storage.md "Several stations on one server", walked once as
# a newcomer would: a PostgreSQL server of its own (on the loopback address,
# TLS with a certificate of the clinic's authority, passwords checked), the
# database and its user, the first station's data copied with servercopy, its
# readable Clave sealed at its first start, the key file copied to the second
# station, and both stations open on the server at once. Also: the user's password
# given without a terminal, servercopy before the authority's certificate is on
# the station, a mistyped Base, and the stations counted while they work.
# Usage: server_walk_test.sh BUILD_FOLDER. Exit 77: no PostgreSQL here.
set -euo pipefail
bin="$1/bin"
pg="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
[ -n "$pg" ] && [ -x "$pg/initdb" ] || { echo "PostgreSQL is not installed"; exit 77; }
root="$(mktemp -d /tmp/clinora-walk-XXXXXX)"
chmod 755 "$root"
pids=()
as_server() { if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi; }
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  [ -f "$root/pg/data/postmaster.pid" ] && as_server "$pg/pg_ctl" -D "$root/pg/data" -m immediate -w stop > /dev/null 2>&1
  rm -rf "$root"
}
trap cleanup EXIT
fail() { echo "FALLO: $*" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$root/run}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# The server: what "apt install postgresql" gives, in a folder of the test's.
mkdir -p "$root/pg"
[ "$(id -u)" -eq 0 ] && chown nobody "$root/pg"
as_server "$pg/initdb" -D "$root/pg/data" -U postgres -A trust -E UTF8 --locale=C --no-sync \
  > "$root/initdb.log" 2>&1 || { cat "$root/initdb.log"; fail "initdb"; }
port=$(( 56432 + $$ % 1000 ))
admin=(-h "$root/pg" -p "$port" -U postgres)
conf="$root/pg/data/postgresql.conf" hba="$root/pg/data/pg_hba.conf"

# Step 3: the certificates, as the docs make them (the server's name here is
# localhost, the name the stations write in Servidor).
cd "$root"
openssl req -x509 -new -newkey rsa:2048 -nodes -days 3650 -subj /CN=clinica-ca -keyout ca.key -out ca.crt 2> /dev/null
openssl req -new -newkey rsa:2048 -nodes -subj /CN=localhost -addext subjectAltName=DNS:localhost -keyout server.key -out server.csr 2> /dev/null
openssl x509 -req -days 825 -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -copy_extensions copy -out server.crt 2> /dev/null \
  || fail "the docs' openssl commands"
install -m 600 server.key server.crt "$root/pg/data/"
[ "$(id -u)" -eq 0 ] && chown nobody "$root/pg/data/server.key" "$root/pg/data/server.crt"
cd - > /dev/null

# Steps 2 to 4: listen on the network, TLS, the stations only through TLS.
{
  echo "listen_addresses = '127.0.0.1'"
  echo "port = $port"
  echo "unix_socket_directories = '$root/pg'"
  echo "ssl = on"
  echo "ssl_cert_file = '$root/pg/data/server.crt'"
  echo "ssl_key_file = '$root/pg/data/server.key'"
  echo "fsync = off"
} >> "$conf"
# The administrator on the server's own socket; the stations by TLS and password only.
printf 'local all postgres trust\nhostssl clinica clinica 127.0.0.1/32 scram-sha-256\n' > "$hba"
as_server "$pg/pg_ctl" -D "$root/pg/data" -l "$root/pg/server.log" -w -t 60 start > /dev/null \
  || { cat "$root/pg/server.log"; fail "the server did not start"; }

# Step 1: the user and the database, its password given through psql's input
# with no terminal at all (setsid), and checked.
clave="Kz8-walk-$$"
"$pg/createuser" "${admin[@]}" clinica < /dev/null || fail "createuser"
"$pg/createdb" "${admin[@]}" -O clinica clinica || fail "createdb -O"
printf "ALTER ROLE clinica PASSWORD '%s';\n" "$clave" | setsid "$pg/psql" "${admin[@]}" -v ON_ERROR_STOP=1 -q \
  || fail "ALTER ROLE ... PASSWORD"
has=$(echo "SELECT rolname, rolpassword IS NOT NULL FROM pg_authid WHERE rolname = 'clinica';" | "$pg/psql" "${admin[@]}" -At)
[ "$has" = "clinica|t" ] || fail "the user has no password: $has"

# Waits until the command after $1 to $3 holds, while the program $2 runs
# ($1 names what is awaited, $3 is the log shown when it never comes).
wait_until() {
  local what="$1" pid="$2" log="$3"
  shift 3
  for _ in $(seq 1200); do
    "$@" 2> /dev/null && return 0
    kill -0 "$pid" 2> /dev/null || { cat "$log" 2> /dev/null || true; fail "the program ended before: $what"; }
    sleep 0.1
  done
  cat "$log" 2> /dev/null || true; fail "never came: $what"
}
# Waits until the log $1 holds the text $2, while the program $3 runs.
wait_log() { wait_until "\"$2\" in $1" "$3" "$1" grep -qF -- "$2" "$1"; }
# Waits for the station on folder $1 (program $2) to hold its key: the key is
# made after the data folder is named, and a station stopped between the two
# has none.
wait_key() { wait_until "the key $1/datos/clinora.key" "$2" "$1/registro/clinora.log" test -f "$1/datos/clinora.key"; }
# Starts a station on folder $1 with a new log; its pid goes to pids and $started.
start() {
  [ -f "$1/registro/clinora.log" ] && mv "$1/registro/clinora.log" "$1/registro/clinora.log.$(date +%s%N)"
  "$bin/Clinora" --estacion "$1" > "$1.out" 2>&1 &
  started=$!
  pids+=("$started")
}
stop() { kill "$1"; wait "$1" 2> /dev/null || true; }

# The first station holds the data today: a station of its own (SQLite).
uno="$root/uno" dos="$root/dos"
start "$uno"
wait_log "$uno/registro/clinora.log" "Carpeta de datos $uno/datos" "$started"
wait_key "$uno" "$started"
stop "$started"

# Server step 5: the authority's certificate where the stations and servercopy
# look for it. Before it is there servercopy says so, in Spanish, naming it.
cacert="$root/etc/clinora/ca.crt"
copy() {
  PGPASSWORD="$clave" "$bin/servercopy" --carpeta "$uno/datos" --servidor localhost --puerto "$port" --base clinica \
    --usuario clinica --modo-ssl verify-full --certificado-raiz "$cacert" > "$root/servercopy.log" 2>&1
}
rc=0; copy || rc=$?
[ "$rc" -eq 1 ] || { cat "$root/servercopy.log"; fail "servercopy without the certificate ended with $rc, not 1"; }
grep -qF "No se puede leer el certificado raíz «$cacert»" "$root/servercopy.log" \
  || { cat "$root/servercopy.log"; fail "servercopy does not name the missing certificate"; }
install -D -m 644 "$root/ca.crt" "$cacert"

# Its data to the server, checked, as the docs say.
copy || { cat "$root/servercopy.log"; fail "servercopy"; }

# Every station, step 1: the section, with the password as typed.
section() {
  printf '[ServidorDatos]\nUsar=1\nServidor=localhost\nPuerto=%s\nBase=%s\nUsuario=clinica\nClave=%s\nModoSSL=verify-full\nCertificadoRaiz=%s\n' \
    "$port" "${2:-clinica}" "$1" "$cacert"
}
# A mistyped Base, with the docs' pg_hba.conf line, is told with both the user and the base.
cp "$uno/Suite.ini" "$root/uno-Suite.ini"
section "$clave" clinicx >> "$uno/Suite.ini"
start "$uno"
wait_log "$uno/registro/clinora.log" "no admite conexiones de esta estación para el usuario «clinica» y la base «clinicx»" "$started"
grep -qF "Que Base y Usuario de [ServidorDatos]" "$uno/registro/clinora.log" || fail "no word of Base for a mistyped base"
stop "$started"
cp "$root/uno-Suite.ini" "$uno/Suite.ini"
section "$clave" >> "$uno/Suite.ini"
# Step 2: the first start seals it.
start "$uno"
wait_log "$uno/registro/clinora.log" "La clave del servidor de datos quedó sellada" "$started"
wait_log "$uno/registro/clinora.log" "Datos en el servidor de datos (servidor «localhost», puerto $port" "$started"
stop "$started"
grep -q '^Clave=\$sb\$' "$uno/Suite.ini" || fail "the Clave was not sealed"
grep -qF "$clave" "$uno/Suite.ini" && fail "the password is still readable"

# The second station: a new one, then the section with the sealed Clave and,
# step 3, the first station's key file.
start "$dos"
wait_log "$dos/registro/clinora.log" "Carpeta de datos $dos/datos" "$started"
wait_key "$dos" "$started"
stop "$started"
section "$(sed -n 's/^Clave=//p' "$uno/Suite.ini")" >> "$dos/Suite.ini"
# Without the first station's key it never connects; it says which file to copy.
start "$dos"
wait_log "$dos/registro/clinora.log" "copie el archivo de llave de una estación que funcione a $dos/datos/clinora.key" "$started"
stop "$started"
install -m 600 "$uno/datos/clinora.key" "$dos/datos/"

# Both stations open on the server at once.
start "$uno"; first=$started
start "$dos"; second=$started
wait_log "$uno/registro/clinora.log" "Datos en el servidor de datos" "$first"
wait_log "$dos/registro/clinora.log" "Datos en el servidor de datos (servidor «localhost», puerto $port, base «clinica», usuario «clinica»)" "$second"
stations=$("$pg/psql" "${admin[@]}" -At -c "SELECT count(DISTINCT application_name) FROM pg_stat_ssl JOIN pg_stat_activity USING (pid) WHERE ssl AND datname = 'clinica' AND application_name LIKE 'clinora-%'")
[ "$stations" -ge 2 ] || fail "$stations stations on the server through TLS, not 2"
# servercopy refuses while they work, counting the stations, not their sessions.
rc=0; copy || rc=$?
[ "$rc" -eq 3 ] || { cat "$root/servercopy.log"; fail "servercopy with the stations on ended with $rc, not 3"; }
grep -qF "Hay 2 estaciones conectadas a la base «clinica»" "$root/servercopy.log" \
  || { cat "$root/servercopy.log"; fail "servercopy did not count two stations"; }
echo "recorrido correcto: dos estaciones en el servidor"
