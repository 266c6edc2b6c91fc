// The pickers of patients, fee scales, specialists, specialties and
// intermediaries.
#include "care/patients/patient_list.hpp"
#include "care/patients/patients.hpp"
#include "care/patients/tabbed_picker.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbaremosa.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"

namespace clinora::care {

using core::PRO;

namespace {

// --- the patient picker ---

const patients::PatientListDef& patientPickerDef() {
    using F = core::PROCLIML_Record::F;
    // Built once, on the first call, so the PRO key numbers are read at that moment. The returned
    // reference stays valid because the object is static.
    static const patients::PatientListDef d = [] {
        patients::PatientListDef def;
        def.procedure = "SelectProCliML_SER";
        def.heading = "Pacientes disponibles";
        def.tabs = {patients::PatientTab{"&1) Por Nombre", PRO.KEYPRO05, false, 0, false, F::NOMBRE, "@s40",
                                         "Indique el Nombre", "Nombre Empresa"},
                    patients::PatientTab{"&2) Por Id. Fiscal", PRO.KEYPRO06, false, PRO.KEYPRO05, false, F::RIF, "@s25",
                                         "Indique el Identificador fiscal", "Identificador fiscal"},
                    patients::PatientTab{"&3) Por Código/Id.Fiscal", PRO.KEYPRO03, false, PRO.KEYPRO05, false,
                                         F::CODIGO, "@s15", "", "Código"}};
        // Reads TIPREG from the PRO buffer at each call, so the answer belongs to the record
        // loaded at that moment: 1 gives true, 2 gives false.
        def.filter = [] { return PRO.TIPREG == 1; };
        def.searchCaption = "Buscar en nombre";
        return def;
    }();
    return d;
}

}  // namespace

void SelectProCliML_SER() {
    core::parties::runWithFiles<patients::PatientPicker>({&core::PROCLIML}, false, patientPickerDef());
}

void Seleccionar_Baremo_Brw() {
    using F = core::SERBAREMOSA_Record::F;
    // Gives captions for select and close only, with no insert, change, remove or form as the
    // zones list has: this declaration offers choosing, not editing.
    core::parties::runTableList({.procedure = "Seleccionar_Baremo_Brw",
                                 .title = "Baremos disponibles",
                                 .tabCaption = "&1) Por Baremo",
                                 .file = &core::SERBAREMOSA,
                                 .key = core::BARA.KEYBARA01,
                                 .columns = {{"Baremo", "@s40", F::NOMBREBAREMO}},
                                 .locator = ui::LocatorKind::Entry,
                                 .locatorPrompt = "Localizar:",
                                 .locatorPicture = "@s40",
                                 .select = {"&Seleccionar"},
                                 .close = {"&Cerrar"},
                                 .keepsPosition = false});
}

// The definition is built once, yet the third tab's range is a function, so each evaluation reads
// the specialty then in the SESP buffer. extraTab counts from 0, so 2 puts the button on that same
// third tab; after its callback TabbedPicker reloads the list to match the new specialty.
void SelectServidores_SER() {
    using F = core::SERVIDORES_Record::F;
    using core::SVD;
    // The specialty is the one left in the SESP buffer, highlighted or chosen.
    static const patients::PickerDef d{
        .procedure = "SelectServidores_SER",
        .heading = "Especialistas disponibles",
        .file = &core::SERVIDORES,
        .tabs = {{"&1) Por Nombre", SVD.KEYSVD02, ui::LocatorKind::Entry, F::NOMBRE, "@s60", "Indique el Nombre"},
                 {"&2) Por código", SVD.KEYSVD02, ui::LocatorKind::Step},
                 {"&3) Por especialidad - nombre", SVD.KEYSVD03, ui::LocatorKind::Step, 0, "", "",
                  [] { return core::SESP.ESPECIALIDAD_ME.get(); }}},
        .columns = {{"Código", "@s15", F::CODSER}, {"Nombre", "@s60", F::NOMBRE}},
        .extraCaption = "Selecc. especialidad",
        .extraTab = 2,
        .extra =
            [] {
                // Cleared first so that the specialty picker does not start with a request left
                // over from an earlier window. Its choice comes back through the SESP buffer, not
                // as a return value.
                ui::GlobalRequest = 0;
                SelectSEREspecialidad();
            },
    };
    // SERESPECIALIDAD is listed although no column shows it, because the third tab's range reads
    // its buffer.
    core::parties::runWithFiles<patients::TabbedPicker>({&core::SERESPECIALIDAD, &core::SERVIDORES}, false, d);
}

void SeleccIntermediario() {
    using F = core::HCMDIRECTORIO_Record::F;
    using core::HDIR;
    // The final true hides the first tab, and firstTab is 1 so that the window opens on the order
    // by name. A hidden tab still counts: code is 0, name 1, fiscal identifier 2.
    static const patients::PickerDef d{
        .procedure = "SeleccIntermediario",
        .heading = "Intermediarios disponibles",
        .file = &core::HCMDIRECTORIO,
        .tabs = {{"&1) Por Código", HDIR.KEYSICLI01, ui::LocatorKind::Step, 0, "", "", {}, true},
                 {"&1) Por Nombre", HDIR.KEYSICLI02, ui::LocatorKind::Entry, F::DESCRIP, "@s60", "Nombre"},
                 {"&3) Por identificador fiscal/Cedula", HDIR.KEYSICLI03, ui::LocatorKind::Step}},
        .columns = patients::directoryColumns(),
        .firstTab = 1,
    };
    // TabbedPicker keeps a reference to d rather than a copy; static storage keeps it valid for as
    // long as a window uses it.
    core::parties::runWithFiles<patients::TabbedPicker>({&core::HCMDIRECTORIO}, false, d);
}

}  // namespace clinora::care
