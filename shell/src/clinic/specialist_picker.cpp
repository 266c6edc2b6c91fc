// The appointments' specialist picker: the specialists by name, within a
// speciality or by code, with the highlighted one's schedule under the list.
#include "care/patients/tabbed_picker.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/run.hpp"
#include "shell/src/clinic/appointments.hpp"

namespace clinora::shell {

namespace {

// The speciality list, choosing; left without a choice, the speciality
// tab keeps the one it listed.
void pickSpeciality() {
    const std::string before = core::SESP.ESPECIALIDAD_ME.get();
    ui::GlobalRequest = ui::SelectRecord;
    core::Seleccionar_Espec_Brw();
    if (ui::GlobalResponse != ui::RequestCompleted) core::SESP.ESPECIALIDAD_ME = before;
}

}  // namespace

void SelectServidores() {
    using F = core::SERVIDORES_Record::F;
    using core::SVD;
    static const care::patients::PickerDef d{
        .procedure = "SelectServidores",
        .heading = "Servidores (Médicos) disponibles",
        .file = &core::SERVIDORES,
        .tabs = {{"&1) Por Nombre", SVD.KEYSVD02, ui::LocatorKind::Entry, F::NOMBRE, "@s40", "Indique el Nombre"},
                 {"&2) Por Especialidad", SVD.KEYSVD03, ui::LocatorKind::None, 0, "", "",
                  [] { return core::SESP.ESPECIALIDAD_ME.get(); }},
                 {"&3) Por Código/Doc.Fiscal", SVD.KEYSVD01, ui::LocatorKind::Entry, F::CODSER, "@s15"}},
        .columns = {{"Nombre", "@s40", F::NOMBRE},
                    {"Especialidad", "@s40", F::ESPECIALIDAD_ME},
                    {"Código/Doc.Fiscal", "@s15", F::CODSER},
                    {"", "@s254", F::HORARIO_ME}},
        .extraCaption = "Buscar especialidad",
        .extraTab = 1,
        .extra = pickSpeciality,
        .selectTip = "Seleccionar un registro",
        .widths = {191, 160, 82, 1016},
        .detail = {"?SVD:HORARIO_ME", "Horario de atención:", F::HORARIO_ME, "Horarios del medico"},
    };
    core::parties::runWithFiles<care::patients::TabbedPicker>({&core::SERESPECIALIDAD, &core::SERVIDORES}, false, d);
}

}  // namespace clinora::shell
