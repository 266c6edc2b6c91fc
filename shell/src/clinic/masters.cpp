/*
 * Hands descriptions of lists and edit forms to runTableList and runTableForm, which do the screen
 * work, so most functions here hold data plus a few callbacks. A list names the form that edits
 * its rows, and both work on the same global record of the file. That shared record is also how
 * levels are linked: a detail list's range reads the parent's name from the parent's record, and
 * the detail form's prime copies that name into the child. A question form can itself open the
 * value tables, by setting GlobalRequest first and reading GlobalResponse straight after the call.
 */
#include "shell/src/clinic/masters.hpp"

#include <string>
#include <vector>

#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/hcmdiagnosticos.hpp"
#include "core/dictionary/medical/hcmdirectorio.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serbclinico.hpp"
#include "core/dictionary/medical/serbdtabla.hpp"
#include "core/dictionary/medical/serbhtabla.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/forms/parties/starting_records.hpp"
#include "core/forms/parties/table_list.hpp"
#include "platform/ui/events.hpp"

namespace clinora::shell {

using namespace core;
using parties::Button;
using parties::FormField;
using parties::FormOption;
using parties::runTableForm;
using parties::runTableList;
using parties::TableFormDef;
using parties::TableListDef;
using Locator = ui::LocatorKind;

// --- diagnoses ---

void Diagnosticos_Brw() {
    using F = HCMDIAGNOSTICOS_Record::F;
    // The locator settings follow the first column: DIAGNOSTICO is shown with @s80 and the text
    // typed to find it has the same width. The select button lets this list serve for picking as
    // well as for upkeep, while edits go through UpdateDiagnosticos.
    runTableList({.procedure = "Diagnosticos_Brw",
                  .title = "Diagnósticos",
                  .tabCaption = "&1) Por Diagnostico",
                  .file = &HCMDIAGNOSTICOS,
                  .key = DIAG.KEYDIAG01,
                  .columns = {{"Nombre diagnostico", "@s80", F::DIAGNOSTICO}, {"Codigo", "@s20", F::CODOMS}},
                  .locator = Locator::Entry,
                  .locatorPrompt = "&Localizar:",
                  .locatorPicture = "@s80",
                  .locatorTip = "Dianostico",
                  .select = {"&Seleccionar", "Seleccionar un registro"},
                  .insert = {"&Agregar", "Agregar registro"},
                  .change = {"&Modificar", "Modificar registro"},
                  .remove = {"&Borrar", "Borrar registro"},
                  .close = {"&Cerrar", "Cerrar la ventana actual"},
                  .form = UpdateDiagnosticos,
                  .sortableHeadings = true,
                  .buttonKeys = true});
}

void UpdateDiagnosticos() {
    using F = HCMDIAGNOSTICOS_Record::F;
    // The rows are filled by position: prompt, picture, tip, status text, field. The fourth place
    // has to stay even with no status text, or the field number would land in the wrong member.
    runTableForm({.procedure = "UpdateDiagnosticos",
                  .title = "Diagnósticos",
                  .file = &HCMDIAGNOSTICOS,
                  .fields = {{"Nombre diagnostico:", "@s80", "Dianostico", "", F::DIAGNOSTICO},
                             {"Código:", "@s20", "Codigo segun OMS", "", F::CODOMS}},
                  .enterAsTab = true});
}

// --- value tables ---

void HTablas_Brw() {
    // The detail range is a function rather than a stored name, so it gives the table held in
    // SERBH at the moment it is called. With "COLORES" in SERBH.NOMTABLA, the second list is
    // limited to the SERBDTABLA rows of "COLORES". The first list has a select button and the
    // detail has none, so what a caller picks here is a table and not one of its values. mayUpdate
    // ignores its argument and judges by the record in SERBH.
    runTableList({.procedure = "HTablas_Brw",
                  .title = "Tablas adicionales",
                  .tabCaption = "&1) Tabla",
                  .file = &SERBHTABLA,
                  .key = SERBH.KEYSERBH01,
                  .columns = {{"Nombre", "@s30", SERBHTABLA_Record::F::NOMTABLA}},
                  .locator = Locator::Step,
                  .select = {"&Seleccionar"},
                  .insert = {"&Incluir"},
                  .change = {"&Modificar"},
                  .remove = {"&Borrar"},
                  .close = {"&Cerrar"},
                  .form = HTablas_Frm,
                  .details = {{.procedure = "HTablas_Brw",
                               .tabCaption = "&2) Detalle",
                               .file = &SERBDTABLA,
                               .key = SERBD.KEYSERBD01,
                               .ranges = {[] { return SERBH.NOMTABLA.get(); }},
                               .columns = {{"Nombre", "@s30", SERBDTABLA_Record::F::DETTABLA}},
                               .locator = Locator::Step,
                               .insert = {"&Incluir"},
                               .change = {"&Modificar"},
                               .remove = {"&Borrar"},
                               .form = DTablas_Frm}},
                  // The diagnoses' stand-in keeps its name and cannot go.
                  .mayUpdate = [](int) { return SERBH.NOMTABLA.get() != DiagnosesTable; },
                  .buttonKeys = true});
}

// The name edited here is the text that detail rows carry in their own NOMTABLA and that questions
// hold in theirs. Those links are made by name, and this form writes to no record but the table's
// own.
void HTablas_Frm() {
    runTableForm({.procedure = "HTablas_Frm",
                  .title = "Tabla adicional",
                  .file = &SERBHTABLA,
                  .fields = {{"Nombre:", "@s30", "Nombre de la tabla", "", SERBHTABLA_Record::F::NOMTABLA}},
                  .enterAsTab = true,
                  .askOnCancel = true});
}

// The table name is shown read-only because it is the link to the parent: a value typed under
// another name would fall outside the range of the list it was added from. The user enters
// DETTABLA, and the name comes from the highlighted table.
void DTablas_Frm() {
    using F = SERBDTABLA_Record::F;
    // prime reads SERBH, so the parent's record must still hold the highlighted table when a new
    // detail starts. Within HTablas_Brw that is the same record the detail list's range reads,
    // which makes the new row appear under the table it was added to.
    runTableForm({.procedure = "DTablas_Frm",
                  .title = "Detalle de tabla adicional",
                  .file = &SERBDTABLA,
                  .fields = {{.prompt = "Tabla:",
                              .picture = "@s30",
                              .tip = "Nombre de la tabla",
                              .field = F::NOMTABLA,
                              .readOnly = true},
                             {"Detalle:", "@s60", "Detalle de la tabla", "", F::DETTABLA}},
                  .enterAsTab = true,
                  .prime = [] { SERBD.NOMTABLA = SERBH.NOMTABLA.get(); },
                  .askOnCancel = true});
}

// --- specialities and their question bases ---

namespace {

// The name comes back by value, so callers keep their copy if SESP later moves to another record.
// The question lists use this function as their range and the question forms as the source of
// their prime, which keeps both on the same speciality.
std::string speciality() { return SESP.ESPECIALIDAD_ME.get(); }

// A "Seleccion" question names a table that exists: one typed that does not
// opens the tables to pick from; leaving them keeps the entry as typed.
bool tableNamed(data::Record& question, int field) {
    // The file is opened here because the question's form works on another file. This Open is
    // matched by the single Close at the end, so the function must keep one way out, or the Close
    // must be repeated on each new one.
    SERBHTABLA.access().Open();
    // The typed name goes into the key field before the fetch, since the lookup through KEYSERBH01
    // takes its value from the record's buffer.
    SERBH.NOMTABLA = question.text(field);
    // Benign is the level taken as found. Every other level, a failed read included, goes down the
    // same path as a missing name and opens the list.
    bool found = SERBHTABLA.access().TryFetch(SERBH.KEYSERBH01) == data::Level::Benign;
    if (!found) {
        // The request is set immediately before the call because it is a global that the list
        // reads on entry. The list finds SERBH.NOMTABLA still holding the typed text.
        ui::GlobalRequest = ui::SelectRecord;
        HTablas_Brw();
        // A completed pick makes the entry valid. Leaving the list gives false, which the field's
        // accepted callback returns to the form as a refusal.
        found = ui::GlobalResponse == ui::RequestCompleted;
        // The chosen name replaces the typed one only after a completed pick. For example, typing
        // "COLOR" and picking "COLORES" stores "COLORES", while leaving the list keeps "COLOR" in
        // the question.
        if (found) question.setText(field, SERBH.NOMTABLA.get());
    }
    SERBHTABLA.access().Close();
    return found;
}

// Serves the field's lookup, so it goes to the list without first testing whether the current name
// exists. The name is placed in SERBH beforehand, and the question's field changes just when a
// table was picked.
void pickTable(data::Record& question, int field) {
    SERBH.NOMTABLA = question.text(field);
    ui::GlobalRequest = ui::SelectRecord;
    HTablas_Brw();
    if (ui::GlobalResponse == ui::RequestCompleted) question.setText(field, SERBH.NOMTABLA.get());
}

// Field numbers of one question record, which let questionFields serve two files with separate
// numbering. Callers fill it by position and all members are int, so swapping two of them still
// compiles and would tie a prompt to the wrong field.
struct QuestionFields {
    int speciality, text, level, kind, table, fixed;
};

// The fields the anamnesis question and the clinical item share, in their
// order after the item's system option; `tips` adds the level's hints.
std::vector<FormField> questionFields(const FileHandle& file, QuestionFields f, bool tips) {
    // The callbacks below keep a reference to this buffer after the function has returned. That
    // works because it belongs to the file handle and not to this call. Field numbers are captured
    // by value, since f is a parameter and ends with the call.
    data::Record& rec = file.buffer();
    // The comparison uses the stored value, not the caption: the option shown as "Selección"
    // stores "Seleccion" without the accent. If that option's value changes, this text must change
    // with it, or the table field would never be shown or checked.
    auto selection = [&rec, k = f.kind] { return rec.text(k) == "Seleccion"; };
    // Order matters to Update_Clinico, which relies on the speciality being first. The table field
    // is tied to the data type twice: shownWhen hides it unless the type is "Seleccion", and
    // accepted passes without a lookup for other types. With "Si/No", selection() is false, so
    // accepted gives true and tableNamed is not called.
    return {
        {.prompt = "Especialidad:", .picture = "@s40", .field = f.speciality, .readOnly = true},
        {.prompt = "Detalle:", .picture = "@s60", .status = "Descripcion1", .field = f.text, .required = true},
        {.prompt = "Para usuarios con acceso",
         .tip = "Detalle (Publico,Privado)",
         .field = f.level,
         .options = {{"Basico", "Basico", tips ? "Para ser visto por todos los usuarios" : ""},
                     {"Intermedio", "Intermedio", tips ? "Para ser visto por usuarios con|priviegio privado" : ""},
                     {"Especialista", "Especialista"}}},
        {.prompt = "Tipo de dato a evaluar",
         .tip = "Tipo de dato a evaluar (Observacion, Si/No, Seleccion)",
         .field = f.kind,
         .options = {{"Observación", "Observacion"}, {"Si/No", "Si/No"}, {"Selección", "Seleccion"}}},
        {.prompt = "En:",
         .picture = "@s30",
         .tip = "Nombre de la tabla",
         .field = f.table,
         .lookup = [&rec, t = f.table] { pickTable(rec, t); },
         .accepted = [&rec, t = f.table, selection] { return !selection() || tableNamed(rec, t); },
         .shownWhen = selection},
        {.tip = "Marque para indicar que esta pregunta|se cargue siempre por defecto",
         .status = "Dato fijo (0 No, 1 Si)",
         .field = f.fixed,
         .check = "¿Dato fijo?"},
    };
}

}  // namespace

// Both detail lists take speciality as their range, so they follow the same highlighted record.
// The clinical items have a second tab on KEYSERBC03, which offers the same file in another order.
void Especialidades_Brw() {
    using A = SERBANAMNESIS_Record::F;
    using C = SERBCLINICO_Record::F;
    // There is no select button here, so this list is for upkeep. Each detail has its own form,
    // and those forms depend on SESP still holding the highlighted speciality when they start.
    runTableList({.procedure = "Especialidades_Brw",
                  .title = "Mantenimiento especialidades",
                  .tabCaption = "&1) Por Especialidad",
                  .headings = {"Configurador de historia medica por especialidad"},
                  .file = &SERESPECIALIDAD,
                  .key = SESP.KEYSESP01,
                  .columns = {{"Especialidad", "@s40", SERESPECIALIDAD_Record::F::ESPECIALIDAD_ME}},
                  .locator = Locator::Step,
                  .insert = {"&Agregar"},
                  .change = {"&Modificar"},
                  .remove = {"&Borrar"},
                  .form = Especialidad_FRM,
                  .details = {{.procedure = "Especialidades_Brw",
                               .tabCaption = "&2) Preguntas Historia (Anamnesis - datos generales)",
                               .file = &SERBANAMNESIS,
                               .key = SERBA.KEYSERBA02,
                               .ranges = {speciality},
                               .columns = {{"Descripción", "@s60", A::DESCRIP1},
                                           {"Tipo", "@s19", A::PUBLICOPRIV},
                                           {"Tipo dato", "@s19", A::TIPODATOEVALUAR}},
                               .locator = Locator::Step,
                               .insert = {"&Agregar"},
                               .change = {"&Modificar"},
                               .remove = {"&Borrar"},
                               .form = Update_Anamnesis},
                              {.procedure = "Especialidades_Brw",
                               .tabCaption = "&3) Preguntas Historia (Curso Clínico)",
                               .file = &SERBCLINICO,
                               .key = SERBC.KEYSERBC02,
                               .ranges = {speciality},
                               .columns = {{"Grupo", "@s24", C::TIPOSISTEMA},
                                           {"Descripción", "@s60", C::DESCRIP1},
                                           {"Tipo", "@s19", C::PUBLICOPRIV},
                                           {"Tipo dato", "@s19", C::TIPODATOEVALUAR}},
                               .locator = Locator::Step,
                               .insert = {"&Agregar"},
                               .change = {"&Modificar"},
                               .remove = {"&Borrar"},
                               .form = Update_Clinico,
                               .moreTabs = {{"&4) Por Grupo o  sistema", SERBC.KEYSERBC03}}}},
                  .buttonKeys = true});
}

// The name entered here is what questions store to belong to a speciality. This form touches
// SERESPECIALIDAD alone, and existing questions keep the name they were saved with.
void Especialidad_FRM() {
    runTableForm({.procedure = "Especialidad_FRM",
                  .title = "Especialidades",
                  .file = &SERESPECIALIDAD,
                  .fields = {{"Especialidad:", "@s40", "Especialidad", "", SERESPECIALIDAD_Record::F::ESPECIALIDAD_ME}},
                  .enterAsTab = true});
}

// Passes true for tips, so the first two access levels carry hints. The clinical form passes false
// and leaves those hints empty.
void Update_Anamnesis() {
    using F = SERBANAMNESIS_Record::F;
    // The field numbers must follow the member order of QuestionFields. The speciality is
    // read-only in the form, so prime is what gives a new question its owner and puts it inside
    // the range of the list.
    runTableForm(
        {.procedure = "Update_Anamnesis",
         .title = "Detalle Anamnesis",
         .file = &SERBANAMNESIS,
         .fields = questionFields(
             SERBANAMNESIS,
             {F::ESPECIALIDAD_ME, F::DESCRIP1, F::PUBLICOPRIV, F::TIPODATOEVALUAR, F::NOMTABLA, F::DATOFIJO}, true),
         .enterAsTab = true,
         .prime = [] { SERBA.ESPECIALIDAD_ME = speciality(); }});
}

// Starts from the shared question fields and changes them in place: the speciality loses its
// caption and the group goes in second. The result has seven fields: speciality, group, text,
// access level, data type, table and fixed mark.
void Update_Clinico() {
    using F = SERBCLINICO_Record::F;
    std::vector<FormField> fields = questionFields(
        SERBCLINICO, {F::ESPECIALIDAD_ME, F::DESCRIP1, F::PUBLICOPRIV, F::TIPODATOEVALUAR, F::NOMTABLA, F::DATOFIJO},
        false);
    FormField system{.prompt = "Grupo", .tip = "Tipo sistema", .field = F::TIPOSISTEMA};
    // Each name serves as both caption and stored value, so rewording one here also changes what
    // new items store. Items saved earlier would keep the old text and no longer match an option.
    for (const char* s :
         {"Laboratorio", "Respiratorio", "Digestivo", "Excretor", "Esqueletico-Muscular", "Cardiovascular-Linfatico",
          "Nervioso-Hormonal", "Tegumentario", "Reproductor", "Sentidos", "Otros"})
        system.options.push_back({s, s});
    // front() is the speciality because questionFields returns it first. If a field were ever put
    // before it there, this line would clear the wrong caption.
    fields.front().prompt.clear();  // the item shows its speciality without a caption
    // The group is inserted at index 1, which moves the text from 1 to 2 and the later fields up
    // by one. The options must be complete by now, because the vector receives a copy of system.
    fields.insert(fields.begin() + 1, system);
    // The vector is moved into the description and is not used afterwards. prime still fills the
    // speciality, although the field now appears without a caption.
    runTableForm({.procedure = "Update_Clinico",
                  .title = "Mantenimiento Detalle Curso Clínico",
                  .file = &SERBCLINICO,
                  .fields = std::move(fields),
                  .enterAsTab = true,
                  .prime = [] { SERBC.ESPECIALIDAD_ME = speciality(); }});
}

// --- referring third parties ---

void Terceros_referidores_Brw() {
    using F = HCMDIRECTORIO_Record::F;
    // KEYSICLI02 gives the order of the "Por Nombre" tab, and the locator is as wide as the name
    // column, @s60. The list has no select button, and its form is also where the matching
    // supplier is added.
    runTableList({.procedure = "Terceros_referidores_Brw",
                  .title = "Terceros",
                  .tabCaption = "&1) Por Nombre",
                  .file = &HCMDIRECTORIO,
                  .key = HDIR.KEYSICLI02,
                  .columns = {{"Nombre", "@s60", F::DESCRIP}, {"Doc. Fiscal", "@s19", F::RIFCLI}},
                  .locator = Locator::Entry,
                  .locatorPrompt = "&Localizar:",
                  .locatorPicture = "@s60",
                  .locatorTip = "Nombre",
                  .insert = {"&Incluir"},
                  .change = {"&Modificar"},
                  .remove = {"&Borrar"},
                  .close = {"&Cerrar"},
                  .form = Terceros_referidores_Frm,
                  .buttonKeys = true});
}

namespace {

// Every third party is also a supplier under its tax id: added once, from a
// cleared record, and never touched again from here.
void addSupplierOf() {
    // The test stands before Open, so this early return leaves no file to close. It covers the
    // same two fields the form marks as required, which keeps a supplier without a code or name
    // from being added.
    if (HDIR.RIFCLI.get().empty() || HDIR.DESCRIP.get().empty()) return;  // refused by the form next
    PROCLIML.access().Open();
    // The tax id fills both code and rif, so a third party with RIFCLI "J123" becomes supplier
    // "J123" with rif "J123". The directory form has one address line and no region, hence the
    // empty second address and the placeholder region.
    core::parties::addSupplierOnce({.code = HDIR.RIFCLI.get(),
                                    .name = HDIR.DESCRIP.get(),
                                    .address1 = HDIR.DIRCLI.get(),
                                    .address2 = {},
                                    .phone = HDIR.TELCLI.get(),
                                    .rif = HDIR.RIFCLI.get(),
                                    .region = core::parties::kPlaceholderRegion});
    PROCLIML.access().Close();
}

}  // namespace

void Terceros_referidores_Frm() {
    using F = HCMDIRECTORIO_Record::F;
    // The supplier is added through beforeSave, when HDIR already holds what was typed but the
    // directory record is not yet written. The hook therefore runs before the required fields are
    // refused and has to make its own test for empty values.
    runTableForm(
        {.procedure = "Terceros_referidores_Frm",
         .title = "Directorio",
         .file = &HCMDIRECTORIO,
         .fields = {{.prompt = "&Código", .picture = "@n03b", .tip = "Codigo", .field = F::CODCLI, .readOnly = true},
                    {.prompt = "Doc.Fiscal:",
                     .picture = "@s19",
                     .tip = "Identificador fiscal Clinica o Especialista",
                     .field = F::RIFCLI,
                     .required = true},
                    {.prompt = "&Nombre:", .picture = "@s60", .tip = "Nombre", .field = F::DESCRIP, .required = true},
                    {"Teléfonos:", "@s29", "Telefono Clinica", "", F::TELCLI},
                    {"Dirección:", "@s59", "Telefono Clinica", "", F::DIRCLI}},
         .enterAsTab = true,
         .beforeSave = addSupplierOf,
         .askOnCancel = true});
}

// --- geographic regions ---

void Regiones_Geograficas_Brw() {
    // The captions come from DCT when the list is opened, so the names of the levels are data and
    // not fixed text. Each range reads the level above: the second list follows ENG1 and the third
    // follows ENG2. The third is placed under the second by underPrevious, as it depends on that
    // list's highlighted row and not directly on the first.
    runTableList({.procedure = "Regiones_Geograficas_Brw",
                  .title = "Entidades geográficas",
                  .tabCaption = "&1)Detalle",
                  .file = &ENTIDADGEO1,
                  .key = ENG1.KEYENG101,
                  .columns = {{DCT.NOMDETDIR1.str(), "@s40", ENTIDADGEO1_Record::F::NOMBREEGEO1}},
                  .locator = Locator::Step,
                  .insert = {"&Agregar"},
                  .change = {"&Modificar"},
                  .remove = {"&Borrar"},
                  .close = {"&Cerrar"},
                  .form = Update_Regiones1,
                  .details = {{.procedure = "Regiones_Geograficas_Brw",
                               .tabCaption = DCT.NOMDETDIR2.str(),
                               .file = &ENTIDADGEO2,
                               .key = ENG2.KEYENG201,
                               .ranges = {[] { return ENG1.NOMBREEGEO1.get(); }},
                               .columns = {{DCT.NOMDETDIR2.str(), "@s40", ENTIDADGEO2_Record::F::NOMBREEGEO2}},
                               .locator = Locator::Step,
                               .insert = {"&Agregar"},
                               .change = {"&Modificar"},
                               .remove = {"&Borrar"},
                               .form = Update_Regiones2},
                              {.procedure = "Regiones_Geograficas_Brw",
                               .tabCaption = DCT.NOMDETDIR3.str(),
                               .file = &ENTIDADGEO3,
                               .key = ENG3.KEYENG301,
                               .ranges = {[] { return ENG2.NOMBREEGEO2.get(); }},
                               .columns = {{DCT.NOMDETDIR3.str(), "@s40", ENTIDADGEO3_Record::F::NOMBREEGEO3}},
                               .locator = Locator::Step,
                               .insert = {"&Agregar"},
                               .change = {"&Modificar"},
                               .remove = {"&Borrar"},
                               .form = Update_Regiones3,
                               .underPrevious = true}},
                  .buttonKeys = true});
}

namespace {
// One level's form: its name under the level's caption, keyed in a row.
void regionForm(const char* procedure, const char* title, const FileHandle& file, int field, std::string prompt,
                std::function<void()> prime = {}) {
    // repeatInsert keeps the form going for one name after another, and prime gives each level its
    // parent. An empty prime, the default, means there is no parent to copy. The description keeps
    // the address of file, so callers must pass a handle that outlives the form, as the global
    // ones do.
    runTableForm({.procedure = procedure,
                  .title = title,
                  .file = &file,
                  .fields = {{std::move(prompt), "@s40", "", "", field}},
                  .repeatInsert = true,
                  .enterAsTab = true,
                  .prime = std::move(prime)});
}
}  // namespace

// The first level has no parent, so no prime is passed and the name is all that the form fills.
void Update_Regiones1() {
    regionForm("Update_Regiones1", "Region 1", ENTIDADGEO1, ENTIDADGEO1_Record::F::NOMBREEGEO1, DCT.NOMDETDIR1.str());
}

void Update_Regiones2() {
    // The parent's name is copied from ENG1, the same field that limits the second list. A region
    // added while "Norte" is highlighted gets NOMBREEGEO1 "Norte" and so shows up under it.
    regionForm("Update_Regiones2", "Region 2", ENTIDADGEO2, ENTIDADGEO2_Record::F::NOMBREEGEO2, DCT.NOMDETDIR2.str(),
               [] { ENG2.NOMBREEGEO1 = ENG1.NOMBREEGEO1.get(); });
}

void Update_Regiones3() {
    // The third level stores the name of the second and is given nothing from the first. Its prime
    // and the range of the third list both read ENG2.NOMBREEGEO2, and they must stay on the same
    // field for new rows to appear.
    regionForm("Update_Regiones3", "Region 3", ENTIDADGEO3, ENTIDADGEO3_Record::F::NOMBREEGEO3, DCT.NOMDETDIR3.str(),
               [] { ENG3.NOMBREEGEO2 = ENG2.NOMBREEGEO2.get(); });
}

}  // namespace clinora::shell
