/*
 * Maintains medicines and the three name lists they draw on, and keeps a medicine's laboratory,
 * active principle and class tied to entries of those lists. A NameList bundles what the shared
 * helpers need, so one pair of functions picks and checks all three names. A typed name is looked
 * up in its list, and a miss opens the picker, whose choice is written back into the medicine. The
 * medicines' tabs use the same global records: a tab is limited by the name held in the list's
 * record, and a new medicine takes that name according to medicineOrder.
 */
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/dictionary/medical/serbfarmacologico.hpp"
#include "core/dictionary/medical/serblaboratorios.hpp"
#include "core/dictionary/medical/serbmedicamentos.hpp"
#include "core/dictionary/medical/serbprincipioact.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/ui/events.hpp"
#include "shell/src/clinic/masters.hpp"

namespace clinora::shell {

using namespace core;
using parties::FormField;
using parties::runTableForm;
using parties::runTableList;
using parties::TableFormDef;
using parties::TableListDef;
using M = SERBMEDICAMENTOS_Record::F;

namespace {

// One of the three lists a medicine names: its file, key, name field and picker.
struct NameList {
    // Points to a global file handle and does not own it, so a NameList can be copied and returned
    // freely.
    const FileHandle* file;
    // The key must be one that searches by the name field, since nameKnown fills just that field
    // before fetching. Both members are int, so their order in the initialisers matters.
    int key, name;
    // The picker reports through GlobalRequest and GlobalResponse, which is why it takes and
    // returns nothing.
    void (*picker)();
};

// Built afresh on each call, which lets nameField hold the function and read the key when it is
// needed rather than when the form is described.
NameList laboratories() {
    return {&SERBLABORATORIOS, SERBL.KEYSERBL01, SERBLABORATORIOS_Record::F::NOM_LAB, SelectSERBLaboratorios};
}
NameList principles() {
    return {&SERBPRINCIPIOACT, SERBP.KEYSERBP01, SERBPRINCIPIOACT_Record::F::PRINCIPIOACTIVO, SelectSERBPrincipioAct};
}
NameList classes() {
    return {&SERBFARMACOLOGICO, SERBF.KEYSERBF01, SERBFARMACOLOGICO_Record::F::FARMACOLOGICO, SelectSERBFarmacologico};
}

// The list's picker, opened on the medicine's value; the choice goes back
// into the medicine, cut to its field.
bool pickName(const NameList& l, int field) {
    // Puts the medicine's current text into the list's own record, so the picker starts from it.
    // This overwrites the name that record held before.
    l.file->buffer().setText(l.name, SERBMEDICAMENTOS.buffer().text(field));
    ui::GlobalRequest = ui::SelectRecord;
    l.picker();
    // Leaving the picker returns before the write below, so the medicine keeps the text it had.
    if (ui::GlobalResponse != ui::RequestCompleted) return false;
    SERBMEDICAMENTOS.buffer().setText(field, l.file->buffer().text(l.name));
    return true;
}

// A typed name must be in its list: when it is not, the picker offers it.
bool nameKnown(const NameList& l, int field) {
    // Open and Close enclose just the fetch, and the result is kept in found. The file is closed
    // again before the picker may start.
    l.file->access().Open();
    l.file->buffer().setText(l.name, SERBMEDICAMENTOS.buffer().text(field));
    const bool found = l.file->access().TryFetch(l.key) == data::Level::Benign;
    l.file->access().Close();
    // A known name ends here without opening anything. Otherwise the answer is that of the picker:
    // true with the chosen name now in the medicine, false if the user left it, and the form then
    // does not accept the field.
    return found || pickName(l, field);
}

// Makes a field with two ways to the same list: lookup opens the picker at once, accepted opens it
// when the name is not found. The callbacks capture list and field by value because they run long
// after this call has ended, when references to its parameters would dangle.
FormField nameField(std::string prompt, std::string tip, int field, NameList (*list)()) {
    return {.prompt = std::move(prompt),
            .picture = "@s125",
            .tip = std::move(tip),
            .field = field,
            .lookup = [list, field] { pickName(list(), field); },
            .accepted = [list, field] { return nameKnown(list(), field); }};
}

// The order of the medicines' list in force: a new medicine takes its tab's name.
int medicineOrder = 1;

// One list of names that picks and is maintained.
void nameList(const char* procedure, std::string tab, const NameList& l, std::vector<parties::TableColumn> columns,
              std::function<void()> form) {
    // The file and key are copied out of l, so callers may pass a temporary NameList. The select
    // button is what lets pickName and the medicines' tabs use these lists to choose, while the
    // form lets a missing name be added on the way.
    runTableList({.procedure = procedure,
                  .title = "Disponibles",
                  .tabCaption = std::move(tab),
                  .file = l.file,
                  .key = l.key,
                  .columns = std::move(columns),
                  .locator = ui::LocatorKind::Entry,
                  .locatorPrompt = "&Localizar:",
                  .locatorPicture = "@s120",
                  .locatorTip = "Nombre Laboratorio",
                  .select = {"&Seleccionar"},
                  .insert = {"&Agregar"},
                  .change = {"&Modificar"},
                  .remove = {"&Borrar"},
                  .close = {"&Cerrar"},
                  .form = std::move(form),
                  .buttonKeys = true});
}

// Shared by the three name forms, so saving, tabbing and the question on cancel behave alike in
// them. It sets no prime: these records have no parent to take a value from.
void nameForm(std::string procedure, std::string title, const FileHandle& file, std::vector<FormField> fields) {
    runTableForm({.procedure = std::move(procedure),
                  .title = std::move(title),
                  .file = &file,
                  .fields = std::move(fields),
                  .enterAsTab = true,
                  .askOnCancel = true});
}

}  // namespace

void Medicamentos_V_Brw() {
    // Returns a callback that asks for a selection and runs the picker. It does not look at the
    // response, because the tab reads its name from the list's record and not from a result. The
    // pointer is captured by value, since the callback outlives this call.
    auto pick = [](void (*picker)()) {
        return [picker] {
            ui::GlobalRequest = ui::SelectRecord;
            picker();
        };
    };
    // The variable outlives the window, so it may still hold the last tab used. Without this
    // reset, a window left on tab 3 and opened again on tab 1 could give a new medicine the old
    // active principle until onOrder reported a tab.
    medicineOrder = 1;
    // Each extra tab pairs a range with the picker that fills it: tab 2 is limited by
    // SERBL.NOM_LAB, and its button runs the laboratories' list, which changes that same record.
    // onOrder passes the tab in force to the form through medicineOrder, so the order of moreTabs
    // must match the cases in Medicamentos_V_Form.
    runTableList({.procedure = "Medicamentos_V_Brw",
                  .title = "Vademecum General",
                  .tabCaption = "&1) Por medicamento",
                  .file = &SERBMEDICAMENTOS,
                  .key = SERBM.KEYSERBM01,
                  .columns = {{"Medicamento", "@s120", M::MEDICAMENTO}},
                  .locator = ui::LocatorKind::Entry,
                  .locatorPrompt = "&Localizar:",
                  .locatorPicture = "@s60",
                  .locatorTip = "Nombre del Medicamento",
                  .insert = {"&Incluir"},
                  .change = {"&Modificar"},
                  .remove = {"&Borrar"},
                  .close = {"&Cerrar"},
                  .view = {"&Ver detalle del medicamento"},
                  .form = Medicamentos_V_Form,
                  .sortableHeadings = true,
                  .moreTabs = {{"&2) Por medicamento - laboratorio",
                                SERBM.KEYSERBM02,
                                {[] { return SERBL.NOM_LAB.get(); }},
                                [] { return SERBL.NOM_LAB.get(); },
                                {"Seleccionar &Laboratorio"},
                                pick(SelectSERBLaboratorios)},
                               {"&3) Por medicamento - principio activo",
                                SERBM.KEYSERBM03,
                                {[] { return SERBP.PRINCIPIOACTIVO.get(); }},
                                [] { return SERBP.PRINCIPIOACTIVO.get(); },
                                {"Seleccionar &Principio Act."},
                                pick(SelectSERBPrincipioAct)},
                               {"&4) Por medicamento - farmacológico",
                                SERBM.KEYSERBM04,
                                {[] { return SERBF.FARMACOLOGICO.get(); }},
                                [] { return SERBF.FARMACOLOGICO.get(); },
                                {"Seleccionar &Farmacológico"},
                                pick(SelectSERBFarmacologico)}},
                  .tabText = [] { return SERBM.NOM_LAB.get(); },
                  .onOrder = [](int order) { medicineOrder = order; },
                  .buttonKeys = true});
}

void Medicamentos_V_Form() {
    // The first three names are checked against their lists, while the medicine's own name is free
    // text. The functions are passed without being called, so each list is built when its field
    // needs it.
    std::vector<FormField> fields{
        nameField("Laboratorio:", "Nombre laboratorio", M::NOM_LAB, laboratories),
        nameField("Principio activo:", "Nombre Principio activo", M::PRINCIPIOACTIVO, principles),
        nameField("Farmacológico:", "Nombre indice Farmacologico", M::FARMACOLOGICO, classes),
        {"Medicamento:", "@s125", "Nombre del Medicamento", "", M::MEDICAMENTO}};
    // The first row spells out std::tuple so that the list has a type, and the other rows convert
    // to it. Each row becomes a multi-line field, in this order, after the four above. A new text
    // needs just one more row.
    for (auto [prompt, tip, field] : {std::tuple{"COMPOSICION:", "Composicion del medicamento", M::COMPOSICION},
                                      {"FARMACOLOGIA:", "Farmacologia del medicamento", M::FARMACOLOGIA},
                                      {"INDICACIONES:", "indicaciones", M::INDICACIONES},
                                      {"DOSIFICACION:", "Dosificacion", M::DOSIFICACION},
                                      {"CONTRAINDICACIONES:", "Contraindicaciones", M::CONTRAINDICACIONES},
                                      {"ADVERTENCIAS:", "Advertencias", M::ADVERTENCIAS},
                                      {"REACCIONES ADVERSAS:", "Reacciones adversas", M::REACADVERSAS},
                                      {"PRECAUCIONES:", "Precauciones", M::PRECAUCIONES},
                                      {"INTERACCIONES:", "Interacciones", M::INTERACCIONES}})
        fields.push_back({.prompt = prompt, .tip = tip, .field = field, .multiLine = true});
    runTableForm({.procedure = "Medicamentos_V_Form",
                  .title = "Medicamento del vademecum",
                  .file = &SERBMEDICAMENTOS,
                  .fields = std::move(fields),
                  .enterAsTab = true,
                  // A medicine started on a named tab belongs to that name.
                  .prime =
                      [] {
                          // Tab 3 with "Ibuprofeno" in SERBP, for example, starts the medicine
                          // with that active principle and leaves the laboratory and class as they
                          // were. The names come from the same records that limit the tabs, so the
                          // new medicine falls inside the list it was added from.
                          switch (medicineOrder) {
                          case 2: SERBM.NOM_LAB = SERBL.NOM_LAB.get(); break;
                          case 3: SERBM.PRINCIPIOACTIVO = SERBP.PRINCIPIOACTIVO.get(); break;
                          case 4: SERBM.FARMACOLOGICO = SERBF.FARMACOLOGICO.get(); break;
                          // Tab 1 covers all medicines and has no name to hand on.
                          default: break;
                          }
                      },
                  .askOnCancel = true});
}

void SelectSERBLaboratorios() {
    using F = SERBLABORATORIOS_Record::F;
    // Laboratories show phone and address beside the name, but the name alone goes back to the
    // medicine, as pickName copies the one field given in NameList.
    nameList("SelectSERBLaboratorios", "&1) Por Laboratorio", laboratories(),
             {{"Nombre", "@s120", F::NOM_LAB}, {"Teléfono", "@s30", F::TELF_LAB}, {"Dirección", "@s80", F::DIR_LAB}},
             Laboratorios_V_Form);
}

void SelectSERBPrincipioAct() {
    // The column shown is the same field that principles() gives as the name, so what the user
    // sees is what pickName copies.
    nameList("SelectSERBPrincipioAct", "&1) Por principio activo", principles(),
             {{"Principio Activo", "@s120", SERBPRINCIPIOACT_Record::F::PRINCIPIOACTIVO}}, PrincipioAct_V_Form);
}

void SelectSERBFarmacologico() {
    // As with the principles, one column is enough because a class record is edited through a
    // single field here.
    nameList("SelectSERBFarmacologico", "&1) Por farmacológico", classes(),
             {{"Farmacológico", "@s120", SERBFARMACOLOGICO_Record::F::FARMACOLOGICO}}, Farmacologico_V_Form);
}

void Laboratorios_V_Form() {
    using F = SERBLABORATORIOS_Record::F;
    // The caption tells what the form is doing.
    const int request = ui::GlobalRequest;
    // The request is read before the form runs, since it is a global that later calls may change.
    // An insert gives "Agregando" and a change "Modificando", while a request outside the three
    // tested gives the plain "Laboratorios".
    nameForm("Laboratorios_V_Form",
             request == ui::InsertRecord   ? "Agregando"
             : request == ui::ChangeRecord ? "Modificando"
             : request == ui::ViewRecord   ? "View Record"
                                           : "Laboratorios",
             SERBLABORATORIOS,
             {{"Nombre:", "@s120", "Nombre Laboratorio", "", F::NOM_LAB},
              {"Teléfonos:", "@s30", "Telefonos laboratorio", "", F::TELF_LAB},
              {"Dirección:", "@s80", "Dirección laboratorio", "", F::DIR_LAB}});
}

void PrincipioAct_V_Form() {
    // The single field is the one nameKnown searches by, so a name saved here can be found when a
    // medicine's active principle is checked.
    nameForm("PrincipioAct_V_Form", "PrincipioAct_V_Form", SERBPRINCIPIOACT,
             {{"Principio activo:", "@s120", "Nombre Laboratorio", "", SERBPRINCIPIOACT_Record::F::PRINCIPIOACTIVO}});
}

void Farmacologico_V_Form() {
    // Reached from the classes' picker, including when that was opened by an unknown name typed in
    // a medicine, so a class can be added without leaving the medicine's form.
    nameForm("Farmacologico_V_Form", "Farmacologico_V_Form", SERBFARMACOLOGICO,
             {{"Farmacológico:", "@s120", "Nombre Laboratorio", "", SERBFARMACOLOGICO_Record::F::FARMACOLOGICO}});
}

}  // namespace clinora::shell
