#pragma once
// What the clinical-history windows share: the module variables, the age
// text, the user's bounds, the outside programs and the pickers of the clinic.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/dictionary/dictionary.hpp"
#include "core/forms/parties/run.hpp"
#include "platform/rt/settings.hpp"

namespace clinora::care::history {

// The patient handed to the media forms, and the specialist chosen when the
// consultation desk opens. One copy per process.
std::string& pacienteHistoria();
std::string& especialistaConsulta();

// The logged-in user's view of the history: answer levels and specialities.
struct UserBounds {
    std::string levelLow, levelHigh;
    std::string specialityLow, specialityHigh;
};
UserBounds userBounds();

// The specialist `code` into the SVD buffer; cleared (and false) when none has it.
bool readSpecialist(const std::string& code);

// Starts an outside program on one file without waiting; the file goes to it
// as one argument. A program that cannot be started says so.
bool startProgram(const std::string& program, std::initializer_list<std::string> args);
// Opens an image of the history in the station's image editor (the setting
// "EditorImagenes" of section "Programas", else the desktop's application for
// the image's type); one that cannot be started says which setting names it.
bool editImage(const std::string& file);

// The pickers of the clinic, each run for a choice; the choice is in the
// file's buffer, the response in GlobalResponse (and returned). Replaceable,
// so the windows meet the module's own pickers.
struct ClinicPickers {
    std::function<int()> specialist;    // SERVIDORES
    std::function<int()> speciality;    // SERESPECIALIDAD
    std::function<int()> intermediary;  // HCMDIRECTORIO
    std::function<int()> patient;       // PROCLIML
};
ClinicPickers& clinicPickers();
// The module's own: SelectServidores_SER, SelectSEREspecialidad,
// SeleccIntermediario and SelectProCliML_SER.
ClinicPickers defaultClinicPickers();

// The sort choices of caremod's lists.
rt::Settings* sortSettings();

// Runs a window with `primary` open with its relations (deletes cascade)
// and `others` open alone; returns the window's response.
template <class Window, class... Args>
int runOver(const core::FileHandle& primary, std::initializer_list<const core::FileHandle*> others, Args&&... args) {
    primary.relate().Open();
    int r = core::parties::runWithFiles<Window>(others, false, std::forward<Args>(args)...);
    primary.relate().Close();
    return r;
}

}  // namespace clinora::care::history
