// The pick lists of the questionnaires and the specialist of the desk.
#include "care/history/common.hpp"
#include "care/history/history.hpp"
#include "care/history/internal.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serbdtabla.hpp"
#include "core/dictionary/medical/serhanamnesis.hpp"
#include "core/dictionary/medical/serhclinico.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::care {

using namespace core;
using namespace history;

namespace {

// One column of a pick list: the record buffer and field it shows, with its heading and display
// picture.
struct Column {
    data::Record* record;
    int field;
    const char* heading;
    const char* picture;
};

// What sets one pick list apart from another. The callers fill it by position, so the order of the
// members is part of every call: a member put in the middle would shift the values after it.
// Members at the end may be left out; to reach a later one a caller passes {} or false for those
// before it, as Selecct_Especialista does.
struct PickSpec {
    const char* procedure;
    const char* title;
    const FileHandle* file;
    int key;
    ui::LocatorKind locator;
    std::vector<Column> columns;
    std::function<std::string()> range{};  // on the key's first component; none when empty
    std::function<bool()> filter{};
    bool sortHeaders = false;
    std::function<void()> chosen{};  // after a choice
};

// A list of the clinic's question bases, value tables, diagnoses or
// specialists, run for a choice with "&Seleccionar" and "&Cerrar".
int runPick(const PickSpec& s) {
    // The open and the close enclose the inner block, so the list is destroyed while its file is
    // still open.
    s.file->access().Open();
    int response = ui::RequestCancelled;
    {
        ui::PickList p(s.procedure, s.title, s.file->access(), s.key, s.locator);
        p.window.props().keepsPosition = false;  // caremod keeps no window positions
        // The prompt is taken to be the control numbered just before the entry: entry 5, prompt 4.
        // A list with no locator entry has 0 here and is skipped, since 0 - 1 names no control.
        if (p.LocatorEntry) p.window.setText(p.LocatorEntry - 1, "&Localizar:");
        p.window.setText(p.SelectButton, "&Seleccionar");
        p.window.setText(p.CloseControl, "&Cerrar");
        for (const Column& c : s.columns) p.Column(*c.record, c.field, c.heading, c.picture);
        if (s.range) p.Browse.AddRange(1, s.range);
        if (s.filter) p.Browse.SetFilter("access", s.filter);
        if (s.sortHeaders) p.SortSettings = sortSettings();
        response = p.Run();
    }
    s.file->access().Close();
    // Runs after the file is closed, so it can work only from the record buffer, which must still
    // hold the chosen row. A cancelled list skips it.
    if (response == ui::RequestCompleted && s.chosen) s.chosen();
    return response;
}

// The levels a user may see, taken when the list opens.
std::function<bool()> levelFilter(data::Record& rec) {
    // The bounds are copied into the returned filter, so a later change of the user's levels does
    // not reach a list already open. The record is held by reference and must outlive the filter;
    // the callers pass module-wide buffers.
    const UserBounds b = userBounds();
    const int field = rec.requireField("PUBLICOPRIV");
    return [&rec, field, b] {
        const std::string level = rec.text(field);
        // Levels compare as text and both ends count: with bounds "B" and "D", "D" is shown and
        // "E" is not.
        return level >= b.levelLow && level <= b.levelHigh;
    };
}

}  // namespace

// Shows the questions of the specialty in SERHH.ESPECIALIDAD_ME, so the history's header must be
// in its buffer before the call.
void Selecc_Anamnesis_Base() {
    using F = SERBANAMNESIS_Record::F;
    runPick({"Selecc_Anamnesis_Base",
             "Selecc_Anamnesis_Base",
             &SERBANAMNESIS,
             SERBA.KEYSERBA02,
             ui::LocatorKind::Step,
             {{&SERBA, F::DESCRIP1, "Pregunta", "@s60"}, {&SERBA, F::PUBLICOPRIV, "Acceso", "@s19"}},
             [] { return SERHH.ESPECIALIDAD_ME.get(); },
             levelFilter(SERBA)});
}

// The same range and level filter as the anamnesis list, over the clinical questions, and with the
// sort settings switched on.
void Selecc_Clinico_Base() {
    using F = SERBCLINICO_Record::F;
    runPick({"Selecc_Clinico_Base",
             "Selecc_Anamnesis_Base",
             &SERBCLINICO,
             SERBC.KEYSERBC02,
             ui::LocatorKind::Step,
             {{&SERBC, F::DESCRIP1, "Pregunta", "@s60"}, {&SERBC, F::PUBLICOPRIV, "Acceso", "@s19"}},
             [] { return SERHH.ESPECIALIDAD_ME.get(); },
             levelFilter(SERBC),
             true});
}

// Lists the values of the table named in SERHA.NOMTABLA, so the anamnesis line must be in its
// buffer. No level filter applies here.
void Select_Detalle_Tabla_Ana() {
    using F = SERBDTABLA_Record::F;
    runPick({"Select_Detalle_Tabla_Ana",
             "Select_Detalle_Tabla",
             &SERBDTABLA,
             SERBD.KEYSERBD01,
             ui::LocatorKind::Step,
             {{&SERBD, F::DETTABLA, "Detalle", "@s60"}},
             [] { return SERHA.NOMTABLA.get(); }});
}

// Differs from the anamnesis list of values only in where the table's name comes from: SERHC, the
// clinical line.
void Select_Detalle_Tabla_Cli() {
    using F = SERBDTABLA_Record::F;
    runPick({"Select_Detalle_Tabla_Cli",
             "Select_Detalle_Tabla",
             &SERBDTABLA,
             SERBD.KEYSERBD01,
             ui::LocatorKind::Step,
             {{&SERBD, F::DETTABLA, "Detalle", "@s60"}},
             [] { return SERHC.NOMTABLA.get(); }});
}

// Neither range nor filter, so the whole file is offered. The report form puts its text in DIAG
// before the call and copies DIAG.DIAGNOSTICO back after a choice.
void Select_Detalle_Diagnostico() {
    using F = HCMDIAGNOSTICOS_Record::F;
    runPick({"Select_Detalle_Diagnostico",
             "Diagnósticos disponibles",
             &HCMDIAGNOSTICOS,
             DIAG.KEYDIAG01,
             ui::LocatorKind::Entry,
             {{&DIAG, F::DIAGNOSTICO, "Diagnostico", "@s80"}, {&DIAG, F::CODOMS, "Código", "@s20"}},
             {},
             {},
             true});
}

namespace history {

// Offers only the specialists whose CODUSER is that of the current user. A choice sets
// especialistaConsulta(); closing the list leaves it as it was.
void Selecct_Especialista() {
    using F = SERVIDORES_Record::F;
    runPick({"Selecct_Especialista",
             "Especialistas disponibles",
             &SERVIDORES,
             SVD.KEYSVD02,
             ui::LocatorKind::None,
             {{&SVD, F::CODSER, "Código", "@s15"}, {&SVD, F::NOMBRE, "Nombre", "@s60"}},
             {},
             [] { return SVD.CODUSER.get() == GLO.CODUSER.str(); },
             false,
             [] { especialistaConsulta() = SVD.CODSER.get(); }});
}

}  // namespace history

}  // namespace clinora::care
