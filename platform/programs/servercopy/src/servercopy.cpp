#include "platform/programs/servercopy/src/servercopy.hpp"

#include "platform/data/file_errors.hpp"
#include "platform/data/postgres_copy.hpp"

#include "platform/cli/parser_app.hpp"

#include <QCommandLineParser>

#include <cstdio>

namespace clinora::servercopy {

namespace {

std::string text(const QString& s) { return s.toStdString(); }

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const cli::ParserApp app("servercopy");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Copia una carpeta de datos de Clinora (y las carpetas debajo de ella) a un servidor PostgreSQL y "
        "comprueba la cantidad de registros y la suma de cada archivo.\n"
        "La clave nunca es un argumento: se toma del archivo de claves (--archivo-claves, ~/.pgpass) o de "
        "PGPASSWORD.\n"
        "Una base que ya tiene datos no se toca sin --reemplazar, y nunca mientras haya estaciones conectadas.\n\n"
        "Códigos de salida: 0 copia correcta, 1 la copia falló, 2 opción incorrecta, 3 copia rechazada (el "
        "servidor ya tiene datos o hay estaciones conectadas).");
    const QCommandLineOption help({"h", "help"}, "Muestra esta ayuda.");
    const QCommandLineOption folder("carpeta", "Carpeta de datos que se copia.", "carpeta");
    const QCommandLineOption host("servidor", "Nombre o dirección del servidor (vacío: el socket local).", "servidor");
    const QCommandLineOption port("puerto", "Puerto del servidor (5432).", "puerto", "5432");
    const QCommandLineOption base("base", "Base de datos del servidor.", "base");
    const QCommandLineOption user("usuario", "Usuario del servidor.", "usuario");
    const QCommandLineOption passFile("archivo-claves", "Archivo de claves de PostgreSQL.", "archivo");
    const QCommandLineOption sslMode("modo-ssl", "TLS: disable, prefer, require, verify-ca o verify-full.", "modo");
    const QCommandLineOption cert("certificado", "Certificado del cliente, para entrar con él.", "archivo");
    const QCommandLineOption key("llave-certificado", "Llave del certificado del cliente.", "archivo");
    const QCommandLineOption root("certificado-raiz", "Certificado raíz que comprueba el del servidor.", "archivo");
    const QCommandLineOption replace(
        "reemplazar", "Reemplaza los datos que ya tiene la base, después de guardar una copia de ellos.");
    const QCommandLineOption backup(
        "respaldo", "Carpeta nueva donde se guarda esa copia (por omisión, junto a la carpeta de datos).", "carpeta");
    for (const auto* o :
         {&help, &folder, &host, &port, &base, &user, &passFile, &sslMode, &cert, &key, &root, &replace, &backup})
        parser.addOption(*o);

    QStringList list;
    for (const std::string& a : args) list << QString::fromLocal8Bit(a.c_str());
    if (list.isEmpty()) list << "servercopy";
    list[0] = "servercopy";
    QString usage = parser.helpText();
    if (!usage.endsWith('\n')) usage += '\n';
    const bool parsed = parser.parse(list);
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        err << text(parsed ? "Argumento no esperado: " + parser.positionalArguments().first() : parser.errorText())
            << "\n\n"
            << text(usage);
        return ExitUsage;
    }
    if (parser.isSet(help)) {
        out << text(usage);
        return ExitCopied;
    }
    bool portOk = false;
    const int portNumber = parser.value(port).toInt(&portOk);
    std::string missing;
    if (parser.value(folder).isEmpty()) missing = "--carpeta";
    if (parser.value(base).isEmpty()) missing = missing.empty() ? "--base" : missing + ", --base";
    if (!missing.empty() || !portOk || portNumber <= 0 || portNumber > 65535) {
        err << (missing.empty() ? "El puerto debe ser un número de 1 a 65535." : "Falta " + missing + ".") << "\n\n"
            << text(usage);
        return ExitUsage;
    }

    data::ServerSettings s;
    s.host = text(parser.value(host));
    s.port = portNumber;
    s.database = text(parser.value(base));
    s.user = text(parser.value(user));
    s.passFile = text(parser.value(passFile));
    s.sslMode = text(parser.value(sslMode));
    s.sslCert = text(parser.value(cert));
    s.sslKey = text(parser.value(key));
    s.sslRootCert = text(parser.value(root));
    data::CopyOptions options;
    options.replace = parser.isSet(replace);
    options.backup = text(parser.value(backup));

    std::vector<data::CopiedTable> copied;
    std::string error;
    data::CopyReport report;
    const int rc = data::copyFolderToServer(
        text(parser.value(folder)), s, copied, error,
        [&](const data::CopiedTable& t) {
            char line[256];
            std::snprintf(line, sizeof line, "%-12s %10lld registros, %10lld en el servidor, suma %016llx %s\n",
                          t.table.c_str(), static_cast<long long>(t.records), static_cast<long long>(t.copied),
                          static_cast<unsigned long long>(t.checksum), t.same() ? "correcto" : "DISTINTO");
            out << line << std::flush;
        },
        options, &report);
    if (!report.backup.empty() && rc == 0)
        out << "Lo que había en el servidor (" << report.backedUp << " registros) quedó en " << report.backup
            << "; se devuelve con servercopy --carpeta " << report.backup << " --reemplazar.\n";
    if (rc == data::ERR_EXCLUSIVE) {
        err << error << "\n";
        if (report.found.stations == 0)
            err << "Para reemplazarlos use --reemplazar: antes se guarda una copia de ellos.\n";
        return ExitRefused;
    }
    if (rc) {
        err << error << "\n";
        return ExitFailed;
    }
    out << "Copia terminada: " << copied.size() << " archivos, todos iguales al original.\n";
    return ExitCopied;
}

}  // namespace clinora::servercopy
