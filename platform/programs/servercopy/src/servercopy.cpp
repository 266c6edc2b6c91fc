/*
 * Reads the command's options, hands the folder and server settings to data::copyFolderToServer,
 * and turns its result into messages and an exit code. Wrong or missing options end the run before
 * the copy is called. Results and progress go to out and failures to err, so a caller can tell
 * them apart. During the copy a callback prints a line for each table it is given, and the report
 * filled in by the same call decides which hints follow.
 */
#include "platform/programs/servercopy/src/servercopy.hpp"

#include "platform/data/file_errors.hpp"
#include "platform/data/postgres_copy.hpp"
#include "platform/data/server_failure.hpp"

#include "platform/cli/command_line.hpp"
#include "platform/cli/server_options.hpp"

#include <cstdio>

namespace clinora::servercopy {

// run returns the command line's own exit codes unchanged, so the numbers of the two enums have to
// agree; a change to either one stops the build here.
static_assert(ExitCopied == cli::ExitHelp && ExitUsage == cli::ExitUsage);

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    cli::CommandLine line(
        "servercopy",
        "Copia una carpeta de datos de Clinora (y las carpetas debajo de ella) a un servidor PostgreSQL y "
        "comprueba la cantidad de registros y la suma de cada archivo.\n"
        "La clave nunca es un argumento: se toma del archivo de claves (--archivo-claves, ~/.pgpass) o de "
        "PGPASSWORD.\n"
        "Una base que ya tiene datos no se toca sin --reemplazar, y nunca mientras haya estaciones conectadas.\n\n"
        "Códigos de salida: 0 copia correcta, 1 la copia falló, 2 opción incorrecta, 3 copia rechazada (el "
        "servidor ya tiene datos o hay estaciones conectadas).");
    const QCommandLineOption folder("carpeta", "Carpeta de datos que se copia.", "carpeta");
    const cli::ServerOptions server;
    const QCommandLineOption replace(
        "reemplazar", "Reemplaza los datos que ya tiene la base, después de guardar una copia de ellos.");
    const QCommandLineOption backup(
        "respaldo", "Carpeta nueva donde se guarda esa copia (por omisión, junto a la carpeta de datos).", "carpeta");
    // Options have to be added before parse, or it would answer them as unknown.
    line.add({&folder});
    server.addTo(line);
    line.add({&replace, &backup});

    // parse gives an exit code when there is nothing left to do, as after --help or a wrong
    // option; an empty result means carry on.
    if (const auto done = line.parse(args, out, err)) return *done;
    data::ServerSettings s;
    // The message is held back so that missing options are reported first. With both absent, the
    // text is "Falta --carpeta, --base."
    const std::string wrongServer = server.read(line, s);
    std::string missing;
    if (line.value(folder).isEmpty()) missing = "--carpeta";
    if (line.value(server.base).isEmpty()) missing = missing.empty() ? "--base" : missing + ", --base";
    if (!missing.empty()) return line.wrong(err, "Falta " + missing + ".");
    if (!wrongServer.empty()) return line.wrong(err, wrongServer);
    data::CopyOptions options;
    options.replace = line.isSet(replace);
    options.backup = line.text(backup);

    std::vector<data::CopiedTable> copied;
    std::string error;
    data::CopyReport report;
    const int rc = data::copyFolderToServer(
        line.text(folder), s, copied, error,
        [&](const data::CopiedTable& t) {
            // Two hex digits for each digest byte and one for the closing zero.
            char sum[2 * data::Digest{}.size() + 1];
            // Each call writes two digits and a zero at 2 * i; the next call overwrites that zero,
            // and the last one ends the string.
            for (std::size_t i = 0; i < t.checksum.size(); ++i) std::snprintf(sum + 2 * i, 3, "%02x", t.checksum[i]);
            char line[256];
            std::snprintf(line, sizeof line, "%-12s %10lld registros, %10lld en el servidor, suma %s %s\n",
                          t.table.c_str(), static_cast<long long>(t.records), static_cast<long long>(t.copied), sum,
                          t.same() ? "correcto" : "DISTINTO");
            // Flushed so that progress shows table by table during a long copy, even through a
            // pipe.
            out << line << std::flush;
        },
        options, &report);
    if (!report.backup.empty() && rc == 0)
        out << "Lo que había en el servidor (" << report.backedUp << " registros) quedó en " << report.backup
            << "; se devuelve con servercopy --carpeta " << report.backup << " --reemplazar.\n";
    // A refusal is tested before the general failure because it has its own exit code, 3, and its
    // error text is printed as it stands.
    if (rc == data::ERR_EXCLUSIVE) {
        err << error << "\n";
        // --reemplazar does not get past connected stations, so it is suggested only when none
        // were found.
        if (report.found.stations == 0)
            err << "Para reemplazarlos use --reemplazar: antes se guarda una copia de ellos.\n";
        return ExitRefused;
    }
    // Any other non-zero code counts as a failed copy; the settings go along with the error so the
    // explanation can draw on both.
    if (rc) {
        err << data::explainConnectionFailure(s, error) << "\n";
        return ExitFailed;
    }
    out << "Copia terminada: " << copied.size() << " archivos, todos iguales al original.\n";
    return ExitCopied;
}

}  // namespace clinora::servercopy
