/*
 * Turns the program's arguments into a CommandLine that tells the caller to start or to print a
 * text and end with an exit code. It prints nothing and ends nothing itself, so the caller carries
 * out the result. Errors come first, then help, then version, then the station and company values.
 */
#include "shell/src/command_line.hpp"

#include "platform/cli/parser_app.hpp"

#include <QCommandLineParser>

namespace clinora::shell {

CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& version) {
    const cli::ParserApp app("Clinora");

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Clinora: gestión de clínicas y consultorios.\n\n"
        "Códigos de salida: 0 fin normal, 1 la estación no tiene carpeta de datos, "
        "2 opción desconocida, 3 no se pudo crear la carpeta de la estación.");
    const QCommandLineOption help({"h", "help"}, "Muestra esta ayuda.");
    const QCommandLineOption showVersion({"v", "version"}, "Muestra la versión.");
    const QCommandLineOption station(
        {"e", "estacion"},
        "Carpeta de la estación: su configuración (Suite.ini), archivos de trabajo, registro y, "
        "en una estación nueva, sus datos.",
        "carpeta");
    const QCommandLineOption company(
        QStringLiteral("empresa"),
        "Nombre de la empresa que muestran el inicio de sesión, los recibos, comprobantes, libros y hojas de "
        "cálculo; se guarda en los datos de la estación al iniciar (en \"Parámetros generales\" solo se "
        "muestra).",
        "nombre");
    parser.addOption(help);
    parser.addOption(showVersion);
    parser.addOption(station);
    parser.addOption(company);

    QStringList list;
    // Arguments arrive in the locale's encoding, while toStdString below returns UTF-8; accented
    // folder and company names are converted on the way.
    for (const std::string& a : args) list << QString::fromLocal8Bit(a.c_str());
    if (list.isEmpty()) list << "Clinora";
    // The parser takes the first element as the program's name and skips it, so the list needs one
    // even when args is empty.
    list[0] = "Clinora";

    QString usage = parser.helpText();
    if (!usage.endsWith('\n')) usage += '\n';
    CommandLine cl;
    // parse reports failure to the caller, whereas Qt's process would print and exit by itself.
    // Arguments without an option are accepted by parse, hence the separate test for them.
    const bool parsed = parser.parse(list);
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString why =
            parsed ? "Argumento no esperado: " + parser.positionalArguments().first() : parser.errorText();
        cl = {false, ExitUsage, (why + "\n\n" + usage).toStdString(), true, {}};
    } else if (parser.isSet(help)) {
        cl = {false, ExitClosed, usage.toStdString(), false, {}};
    } else if (parser.isSet(showVersion)) {
        cl = {false, ExitClosed, "Clinora " + version + "\n", false, {}};
    } else {
        cl.stationFolder = parser.value(station).toStdString();
        cl.companyName = parser.value(company).trimmed().toStdString();
        // An option given with an empty value is a usage error, unlike an option left out. A
        // company name of blanks is trimmed to nothing and ends here too; cl is replaced whole, so
        // run becomes false.
        if (parser.isSet(station) && cl.stationFolder.empty())
            cl = {false, ExitUsage, ("Falta la carpeta de --estacion.\n\n" + usage).toStdString(), true, {}};
        else if (parser.isSet(company) && cl.companyName.empty())
            cl = {false, ExitUsage, ("Falta el nombre de --empresa.\n\n" + usage).toStdString(), true, {}};
    }
    return cl;
}

}  // namespace clinora::shell
