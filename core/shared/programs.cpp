/*
 * Builds the paths and argument lists with which the station's outside programs are started, and
 * launches nothing itself. The calculatorCommand and imageEditorCommand functions decide only from
 * the texts handed to them; the station functions read Clinora.INI, and PATH for the calculator,
 * and pass the values on. A blank setting falls back on a desktop program.
 */
#include "core/shared/programs.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/dictionary/globals.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

std::string programPath(const std::string& name) {
    // The station's folder first (a station may put its own program there),
    // then the folder the program is installed in, then PATH.
    const std::string inFolder = std::string(rt::clip(GLO.RUTAPROG.str())) + "/" + name;
    if (std::filesystem::exists(inFolder)) return inFolder;
    const std::string installed = rt::executableFolder();
    if (!installed.empty() && std::filesystem::exists(installed + "/" + name)) return installed + "/" + name;
    return name;
}

std::vector<std::string> calculatorCommand(const std::string& setting, const std::string& searchPath) {
    const std::string named(rt::trim(setting));
    if (!named.empty() && rt::upper(named) != "CALC.EXE") return rt::splitCommandLine(named);
    std::vector<std::string> folders;
    // Empty entries are skipped: "/usr/bin::/bin" gives "/usr/bin" and "/bin". After the last
    // entry `from` becomes size + 1, which ends the loop.
    for (std::size_t from = 0; from <= searchPath.size();) {
        const std::size_t colon = std::min(searchPath.find(':', from), searchPath.size());
        if (colon > from) folders.push_back(searchPath.substr(from, colon - from));
        from = colon + 1;
    }
    // The program order outranks the folder order: gnome-calculator in the last folder wins over
    // xcalc in the first.
    for (const char* program : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"})
        for (const std::string& folder : folders)
            if (::access((folder + "/" + program).c_str(), X_OK) == 0) return {program};
    return {};
}

std::vector<std::string> stationCalculator() {
    const char* path = std::getenv("PATH");
    const rt::Settings program(rt::nativePath(".\\Clinora.INI"));
    std::vector<std::string> argv = calculatorCommand(program.fetch("Programas", "Calculadora", ""), path ? path : "");
    // No desktop calculator: our own, installed beside the program.
    const std::string ours = rt::executableFolder() + "/bcpad";
    // Without the check for an empty folder, `ours` would be "/bcpad", a file in the root folder.
    if (argv.empty() && !rt::executableFolder().empty() && ::access(ours.c_str(), X_OK) == 0) argv = {ours};
    return argv;
}

std::vector<std::string> imageEditorCommand(const std::string& setting, const std::string& file) {
    const std::string named(rt::trim(setting));
    std::vector<std::string> argv;
    if (named.empty() || rt::upper(named) == "MSPAINT.EXE")
        argv = {"xdg-open"};
    else
        argv = rt::splitCommandLine(named);
    // Added after the split, so a file name with spaces stays one argument.
    argv.push_back(file);
    return argv;
}

std::vector<std::string> stationImageEditor(const std::string& file) {
    const rt::Settings program(rt::nativePath(".\\Clinora.INI"));
    return imageEditorCommand(program.fetch("Programas", "EditorImagenes", ""), file);
}

}  // namespace clinora::core
