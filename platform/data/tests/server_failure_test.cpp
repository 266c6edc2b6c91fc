// A refused connection told in the user's words, from the connection's own.
#include "platform/data/server_failure.hpp"

#include <gtest/gtest.h>

namespace clinora::data {
namespace {

// Feeds texts made of a common beginning and one answer each, and checks both the structured
// description and the full message built from it. The description has to pick out the cause from
// the answer and the settings.
TEST(ServerFailure, ARefusedConnectionIsToldInSpanishNamingWhatToLookAt) {
    ServerSettings s;
    s.host = "servidor.clinica";
    s.database = "clinicx";
    s.user = "clinica";
    s.sslRootCert = "/etc/clinora/ca.crt";
    const std::string refused =
        "No se pudo conectar con el servidor de datos: connection to server at "
        "\"servidor.clinica\" (192.168.1.10), port 5432 failed: ";
    // The fields what and check are fragments to look for, not whole sentences. A row without a
    // mode runs with an empty one, as the first three do. The second and fourth answers differ
    // just in their ending, "SSL encryption" or "no encryption", and must lead to different
    // advice.
    const struct {
        const char *name, *answer, *what, *check, *mode = "";
    } cases[] = {
        {"the authority's certificate missing",
         "root certificate file \"/etc/clinora/ca.crt\" does not exist\nEither provide the file, use the system's "
         "trusted roots with sslrootcert=system, or change sslmode to disable server certificate verification.",
         "No se puede leer el certificado raíz «/etc/clinora/ca.crt»", "CertificadoRaiz"},
        {"a base no pg_hba.conf line names",
         "FATAL:  no pg_hba.conf entry for host \"192.168.1.20\", user \"clinica\", database \"clinicx\", SSL "
         "encryption",
         "no admite conexiones de esta estación para el usuario «clinica» y la base «clinicx»", "una base mal escrita"},
        {"a base that is not there", "FATAL:  database \"clinicx\" does not exist",
         "La base «clinicx» no existe en el servidor", "createdb"},
        {"a station without TLS before a server of hostssl lines only",
         "FATAL:  no pg_hba.conf entry for host \"192.168.1.20\", user \"clinica\", database \"clinicx\", no "
         "encryption",
         "sin TLS, y la estación no usa TLS (ModoSSL «disable»)",
         "La clave ModoSSL de [ServidorDatos]: vacía o require", "disable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are shared by the rows, so the mode is assigned on each pass and cannot
        // carry over from the row before.
        s.sslMode = c.mode;
        const ServerFailure f = describeServerFailure(s, refused + c.answer);
        EXPECT_NE(f.what.find(c.what), std::string::npos) << f.what;
        EXPECT_NE(f.check.find(c.check), std::string::npos) << f.check;
        EXPECT_EQ(f.server, "servidor «servidor.clinica», puerto 5432, base «clinicx», usuario «clinica»");
        // A program's message: the server, what failed, then the connection's words.
        const std::string told = explainConnectionFailure(s, refused + c.answer);
        EXPECT_EQ(told.rfind("No se puede usar el servidor de datos (servidor «servidor.clinica»", 0), 0u) << told;
        // The description carries no final period or label: the message adds them, and sets the
        // cause between the server's line and the connection's own words.
        EXPECT_NE(told.find("\n" + f.what + ".\nRespuesta: "), std::string::npos) << told;
        EXPECT_NE(told.find("\nCompruebe: " + f.check + "."), std::string::npos) << told;
    }
    // Any other failure is left as it was said.
    EXPECT_EQ(explainConnectionFailure(s, "El servidor de datos no respondió: x"),
              "El servidor de datos no respondió: x");
}

}  // namespace
}  // namespace clinora::data
