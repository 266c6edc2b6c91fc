// The medical invoice's own pickers of its header: the intermediary, the
// patient and the specialist. Each reads its file apart from what the
// invoice holds in the other buffers: the patient a second handle on the
// parties (PRO: is the paying customer), the specialist one on the service
// providers.
#include "care/patients/patient_list.hpp"
#include "care/patients/tabbed_picker.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/parties/run.hpp"
#include "sales/medical/medical.hpp"

namespace clinora::sales::medical {

using care::patients::PickerDef;
using core::parties::runWithFiles;

void Selecct_Intermediario_SER() {
    using F = core::HCMDIRECTORIO_Record::F;
    using core::HDIR;
    // Opens on the codes, which the clinic's picker of the directory hides.
    static const PickerDef d{
        .procedure = "Selecct_Intermediario_SER",
        .heading = "Intermediarios",
        .file = &core::HCMDIRECTORIO,
        .tabs = {{"&1) Por Código", HDIR.KEYSICLI01, ui::LocatorKind::Step},
                 {"&1) Por Nombre", HDIR.KEYSICLI02, ui::LocatorKind::Entry, F::DESCRIP, "@s60"},
                 {"&3) Por identificador fiscal/Cedula", HDIR.KEYSICLI03, ui::LocatorKind::Step}},
        .columns = care::patients::directoryColumns(),
    };
    runWithFiles<care::patients::TabbedPicker>({&core::HCMDIRECTORIO}, false, d);
}

void Selecct_Paciente_Alias_SER() {
    using F = core::PROCLIML_Record::F;
    using care::patients::PatientTab;
    using core::APR;
    static const care::patients::PatientListDef d = [] {
        care::patients::PatientListDef def;
        def.procedure = "Selecct_Paciente_Alias_SER";
        def.heading = "Pacientes";
        def.file = &core::PROALIAS;
        def.rifPicture = "@s15";
        def.tabs = {PatientTab{"&1) Por Nombre", APR.KEYPRO05, false, 0, false, F::NOMBRE, "@s40", "Indique el Nombre",
                               "Nombre Empresa"},
                    PatientTab{"&2) Por Id. Fiscal", APR.KEYPRO06, false, APR.KEYPRO05, false, F::RIF, "@s15",
                               "Indique el Identificador fiscal", "Identificador fiscal"},
                    PatientTab{"&3) Por Código/Id.Fiscal", APR.KEYPRO03, false, APR.KEYPRO05, false, F::CODIGO, "@s15",
                               "", "Código"}};
        def.filter = [] { return APR.TIPREG == 1; };
        def.searchCaption = "Buscar en nombre";
        return def;
    }();
    runWithFiles<care::patients::PatientPicker>({&core::PROALIAS}, false, d);
}

void Selecct_Especialista_SER() {
    using F = core::SERVIDORES_Record::F;
    static const PickerDef d{
        .procedure = "Selecct_Especialista_SER",
        .heading = "Especialiastas",
        .file = &core::ALIASSERVIDORES,
        .tabs = {{"&1) Por Nombre", core::ASVD.KEYSVD02, ui::LocatorKind::None}},
        .columns = {{"Código", "@s15", F::CODSER}, {"Nombre", "@s60", F::NOMBRE}},
    };
    runWithFiles<care::patients::TabbedPicker>({&core::ALIASSERVIDORES}, false, d);
}

}  // namespace clinora::sales::medical
