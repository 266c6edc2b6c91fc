/*
 * Turns the words of a failed connection to a PostgreSQL server into a Spanish explanation: which
 * server, what went wrong, what to check, and the answer itself. Text that opens with the
 * connection prefix loses it, is flattened to one line and is compared with known phrases in
 * English and Spanish, where the first match decides. Only when no phrase matches does the code go
 * to the network, to tell a silent server from one that refused, so that path can block for
 * seconds. No state is kept between calls.
 */
#include "platform/data/server_failure.hpp"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

#include "platform/rt/text.hpp"

namespace clinora::data {

namespace {

// The marker that explainConnectionFailure looks for and describeServerFailure cuts off. It must
// equal, byte for byte, the start of the error text given to them; otherwise the error passes
// through unexplained.
constexpr const char* kRefused = "No se pudo conectar con el servidor de datos: ";

std::string quoted(const std::string& v) { return "«" + v + "»"; }

// True when at least one part occurs, matched by exact case. A caller that needs two ideas
// together joins two calls with &&.
bool has(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* p : parts)
        if (text.find(p) != std::string::npos) return true;
    return false;
}

// Whether anything answers at the server's address: a server that is down (or
// a wrong address, port or listen_addresses) is told apart from one that
// answered and refused, whatever the language of the connection's words.
bool answers(const ServerSettings& s) {
    const std::string port = std::to_string(s.port);
    // Without a host the Unix socket directory is tried. The setting may also be a comma-separated
    // list, and one host that answers is enough.
    std::string hosts = s.host.empty() ? std::string("/var/run/postgresql") : s.host;
    // For "db1,db2" (size 7) the first comma is at 3, so the scan resumes at 4; then the end, 7,
    // serves as the comma, at becomes 8 and the loop stops. Blank items, as in "db1,,db2", are
    // skipped below.
    for (std::size_t at = 0; at <= hosts.size();) {
        std::size_t comma = hosts.find(',', at);
        if (comma == std::string::npos) comma = hosts.size();
        const std::string host(rt::trim(hosts.substr(at, comma - at)));
        at = comma + 1;
        if (host.empty()) continue;
        // A leading slash means a socket directory, not a network name. With port 5432 the file
        // sought is .s.PGSQL.5432; its presence counts as an answer, and no connection is made.
        if (host[0] == '/') {
            struct stat st {};
            if (::stat((host + "/.s.PGSQL." + port).c_str(), &st) == 0) return true;
            continue;
        }
        addrinfo hints{}, *list = nullptr;
        hints.ai_socktype = SOCK_STREAM;
        // A name that does not resolve counts as silent, and the next host gets its turn. There is
        // no list to free in that case.
        if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &list) != 0) continue;
        bool reached = false;
        for (addrinfo* a = list; a && !reached; a = a->ai_next) {
            // Non-blocking, so that connect returns at once and the wait is bounded by poll
            // instead of the system's much longer connect timeout.
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
                reached = true;
            } else if (errno == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                int err = 0;
                socklen_t len = sizeof err;
                // POLLOUT also fires when the connect has failed, so SO_ERROR must be read to know
                // the outcome. The wait is up to 5000 ms per address: a host with two silent
                // addresses holds the caller about 10 seconds.
                reached =
                    ::poll(&p, 1, 5000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
            ::close(fd);
        }
        ::freeaddrinfo(list);
        if (reached) return true;
    }
    return false;
}

// No line of pg_hba.conf lets the station in. The server says the same of a
// mistyped base as of a missing line: both are named. A station that never
// asks for TLS meets a server of hostssl lines only the same way.
void hbaRefusal(const ServerSettings& s, const std::string& ssl, std::string& what, std::string& check) {
    const bool clear = rt::lower(rt::trim(ssl)) == "disable";
    // An empty base is shown as the user's name, because PostgreSQL clients connect to the base
    // named after the user when none is given; serverName does the same.
    what = "El servidor no admite conexiones de esta estación para el usuario " + quoted(s.user) + " y la base " +
           quoted(s.database.empty() ? s.user : s.database);
    if (clear) what += " sin TLS, y la estación no usa TLS (ModoSSL " + quoted(ssl) + ")";
    // Both openings end in "que " because the text appended next continues the same sentence.
    check = clear ? "La clave ModoSSL de [ServidorDatos]: vacía o require conecta con TLS, como piden las líneas "
                    "hostssl del servidor (verify-full con CertificadoRaiz comprueba además al servidor). Y que "
                  : "Que ";
    check +=
        "Base y Usuario de [ServidorDatos] sean los de una línea de pg_hba.conf del servidor (una base mal "
        "escrita no encuentra ninguna), y esa línea para la dirección de la estación (hostssl para TLS; ";
    check += ssl == "disable" || ssl == "allow" || ssl == "prefer" ? "la estación no pide TLS" : "con TLS";
    check += "); recargue el servidor después (pg_ctlcluster ... reload)";
}

}  // namespace

std::string serverName(const ServerSettings& s) {
    std::string text = "servidor " + quoted(s.host.empty() ? std::string("(socket local)") : s.host) + ", puerto " +
                       std::to_string(s.port) + ", base " + quoted(s.database.empty() ? s.user : s.database);
    if (!s.user.empty()) text += ", usuario " + quoted(s.user);
    return text;
}

ServerFailure describeServerFailure(const ServerSettings& s, const std::string& answer0) {
    std::string answer = answer0;
    const std::string prefix = kRefused;
    // Only a prefix at the very start is removed, so the answer may come with or without it.
    if (answer.rfind(prefix, 0) == 0) answer.erase(0, prefix.size());
    // Line breaks become spaces before the matching, so a phrase broken across lines is still
    // found and the answer fits on one line.
    for (char& c : answer)
        if (c == '\n') c = ' ';
    while (!answer.empty() && answer.back() == ' ') answer.pop_back();
    const std::string ssl = effectiveSslMode(s);
    std::string what, check;
    if (has(answer, {"does not support SSL", "no soporta SSL"})) {
        what = "El servidor no ofrece TLS y la estación lo exige (ModoSSL " + quoted(ssl) + ")";
        check =
            "En el servidor, ssl=on en postgresql.conf con su certificado (ssl_cert_file, ssl_key_file) y "
            "líneas hostssl en pg_hba.conf; reinícielo después";
    } else if (has(answer, {"does not match host name", "no coincide con el nombre"})) {
        what = "El certificado del servidor no es para el nombre " + quoted(s.host);
        check =
            "Que la clave Servidor de [ServidorDatos] sea el nombre que el certificado del servidor lleva "
            "(su CN o subjectAltName)";
    } else if (has(answer, {"root certificate file", "certificado raíz"})) {
        // This case has to stay ahead of the station's own certificate: "root certificate file"
        // contains "certificate file", and the later test would blame the wrong file.
        what = "No se puede leer el certificado raíz " + quoted(s.sslRootCert) + " con el que se comprueba al servidor";
        check =
            "La clave CertificadoRaiz de [ServidorDatos]: el archivo de la autoridad que firmó el certificado del "
            "servidor, legible por el usuario de la estación";
    } else if (has(answer, {"certificate verify failed", "verificación del certificado"})) {
        what = "El certificado del servidor no está firmado por la autoridad de CertificadoRaiz";
        check = "Que CertificadoRaiz sea el de la autoridad que firmó el certificado del servidor (ssl_cert_file)";
    } else if (has(answer, {"private key file", "llave privada", "certificate file", "archivo de certificado"})) {
        what = "No se puede usar el certificado de la estación (" + quoted(s.sslCert) + ", llave " + quoted(s.sslKey) +
               ")";
        check =
            "Las claves Certificado y LlaveCertificado: archivos legibles por el usuario de la estación, la llave "
            "con permisos 0600 (chmod 600)";
    } else if (has(answer, {"requires a valid client certificate", "requiere un certificado de cliente"})) {
        what = "El servidor pide un certificado de la estación y la estación no presentó ninguno";
        check = "Las claves Certificado y LlaveCertificado de [ServidorDatos]";
    } else if (has(answer, {"certificate authentication failed", "autentificación por certificado"})) {
        what = "El certificado de la estación no es el del usuario " + quoted(s.user);
        check =
            "Que el nombre (CN) del certificado de Certificado sea el usuario, o el mapa de usuarios de "
            "pg_ident.conf";
    } else if (has(answer, {"no pg_hba.conf entry", "pg_hba.conf"})) {
        hbaRefusal(s, ssl, what, check);
    } else if (has(answer,
                   {"password authentication failed", "autentificación password", "autentificación de contraseña"})) {
        what = "El servidor no aceptó la clave del usuario " + quoted(s.user);
        check =
            "La clave de [ServidorDatos] (Clave, o la línea de ArchivoClaves) y la del usuario en el servidor "
            "(ALTER ROLE ... PASSWORD)";
    } else if (has(answer, {"no password supplied", "no se proporcionó una contraseña", "no password"})) {
        what = "El servidor pide una clave y la estación no tiene ninguna";
        check = "La clave Clave de [ServidorDatos], o un archivo de claves en ArchivoClaves";
    } else if (has(answer, {"does not exist", "no existe"}) && has(answer, {"database", "base de datos"})) {
        // "does not exist" fits a missing base and a missing user alike, so a second word decides
        // between them, the base first.
        what = "La base " + quoted(s.database) + " no existe en el servidor";
        check = "La clave Base de [ServidorDatos], o créela en el servidor (createdb -O " +
                (s.user.empty() ? std::string("usuario") : s.user) + " " + s.database + ")";
    } else if (has(answer, {"role", "rol "}) && has(answer, {"does not exist", "no existe"})) {
        what = "El usuario " + quoted(s.user) + " no existe en el servidor";
        check = "La clave Usuario de [ServidorDatos], o créelo en el servidor (createuser -P " + s.user + ")";
    } else if (!answers(s)) {
        // Reached only when no phrase was recognised, which spares the known cases the wait. The
        // probe tells how the server is now, after the failure, not at the moment of it.
        what = "El servidor no responde: nadie atiende en esa dirección y puerto";
        check =
            "Que PostgreSQL esté en marcha en ese equipo, que escuche en la red (listen_addresses en "
            "postgresql.conf) y en ese puerto, el nombre del equipo, y que ningún cortafuegos lo impida";
    } else {
        // Something answered but its words are unknown; the answer returned with the result is
        // then the only detail.
        what = "El servidor rechazó la conexión";
        check = "Los datos de [ServidorDatos] y el registro del servidor";
    }
    return {serverName(s), what, check, answer};
}

std::string explainConnectionFailure(const ServerSettings& s, const std::string& error) {
    if (error.rfind(kRefused, 0) != 0) return error;
    const ServerFailure f = describeServerFailure(s, error);
    // The full stops are added here, so the what and check texts must end without one.
    return "No se puede usar el servidor de datos (" + f.server + ").\n" + f.what + ".\nRespuesta: " + f.answer +
           "\nCompruebe: " + f.check + ".";
}

}  // namespace clinora::data
