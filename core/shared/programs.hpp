#pragma once
// Where an outside program of the station is started from.
#include <string>
#include <vector>

namespace clinora::core {

// A program of the program folder, or the bare name looked up on PATH.
std::string programPath(const std::string& name);

// The calculator to start: the program and arguments that `setting` names
// (split by our own rule, never by a shell), or, when it is blank or the
// older install's "Calc.exe", the first desktop calculator found in
// `searchPath` (a PATH text). Empty when there is none.
std::vector<std::string> calculatorCommand(const std::string& setting, const std::string& searchPath);
// The station's: the setting "Calculadora" of section "Programas" in the
// program's settings "Clinora.INI", looked for on this process's PATH; else
// the desktop's calculator; else our own "bcpad" beside the program.
std::vector<std::string> stationCalculator();
// The image editor to open `file` with: the program and arguments that
// `setting` names, the file last; when it is blank or the older install's
// "mspaint.exe", the desktop's opener, which hands the file to the application
// the desktop has for its type.
std::vector<std::string> imageEditorCommand(const std::string& setting, const std::string& file);
// The station's: the setting "EditorImagenes" of section "Programas" in the
// program's settings "Clinora.INI".
std::vector<std::string> stationImageEditor(const std::string& file);

// What the user is told when no calculator can be found.
inline constexpr const char* kNoCalculator =
    "No hay ninguna calculadora instalada en este equipo. Indique una en la opción Calculadora "
    "de la sección Programas de Clinora.INI.";

}  // namespace clinora::core
