// Clinora: the main program. The GUI thread renders the windows while the
// program's logic, from the start-up to the frame's close, runs on the first
// logic thread.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/qtview/app.hpp"
#include "platform/qtview/logging.hpp"
#include "platform/qtview/warmup.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/process.hpp"
#include "shell/src/command_line.hpp"
#include "shell/src/company_name.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/program.hpp"
#include "shell/src/station_paths.hpp"

// Each stage below can end the run with its own exit code: a command line that asks for no run, a
// station folder that can't be prepared, or the end of the program itself.
int main(int argc, char** argv) {
    using namespace clinora;
    const shell::CommandLine cl = shell::parseCommandLine(std::vector<std::string>(argv, argv + argc), CLINORA_VERSION);
    if (!cl.run) {
        std::fputs(cl.output.c_str(), cl.toError ? stderr : stdout);
        return cl.exitCode;
    }
    const shell::StationFolder station = shell::chooseStationFolder(cl.stationFolder, rt::executableFolder(),
                                                                    [](const char* n) { return std::getenv(n); });
    // A folder a group of users shares: what one makes, the others can write.
    if (station.shared) ::umask(station.umask);
    std::string why;
    // Runs after the umask is set, so anything created here in a shared folder already carries
    // that mask. No log is installed yet, so the reason for a failure goes to stderr.
    if (!shell::prepareStationFolder(station, &why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return shell::ExitStationFolder;
    }

    rt::IniFile ini;
    // The ini is read before logging starts because it supplies the log level; "info" is the
    // fallback.
    ini.load((std::filesystem::path(station.folder) / "Suite.ini").string());
    qtview::installLogging((std::filesystem::path(station.folder) / "registro" / "clinora.log").string(),
                           rt::parseLogLevel(ini.get("Registro", "Nivel", "info")));
    rt::logInfo("shell", std::string("Inicio de Clinora ") + CLINORA_VERSION + " en la estación " + station.folder);

    shell::setCompanyNameAtStart(cl.companyName);
    qtview::AppOptions options;
    if (station.installed) options.workFolder = station.folder;
    const int end = qtview::runApplication(argc, argv, options, [] {
        // The lambda turns the program's end into an exit code: Closed gives ExitClosed, any other
        // end gives ExitNoDataFolder.
        qtview::warmUpGui();
        const auto end = shell::RunProgram(&shell::Main_Consultorios);
        return end == shell::ProgramEnd::Closed ? int(shell::ExitClosed) : int(shell::ExitNoDataFolder);
    });
    // Must stay ahead of removeLogging, or the closing line would miss the log.
    rt::logInfo("shell", "Fin de Clinora");
    qtview::removeLogging();
    return end;
}
