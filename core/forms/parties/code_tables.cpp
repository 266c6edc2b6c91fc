// The members of the table list and form: return, commerce and operation
// types, the three region levels and the withholding concepts.
#include <utility>

#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/tiposcomercio.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/forms/parties/withholding_concepts.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

using parties::Button;
using parties::TableFormDef;
using parties::TableListDef;

// --- return types ---

// Reserved for the returns the purchase posting makes: never offered here.
static constexpr const char* kNoInvoiceReturn = "SINFACTURA";

void TiposDevolucion_Brw() {
    using F = TIPOSDEVOLUCION_Record::F;
    // The filter leaves out the row whose code equals kNoInvoiceReturn, so that row cannot be
    // reached for change or delete from this list either. The form named here is the one the
    // list's buttons open, and it works on the same file.
    parties::runTableList({.procedure = "TiposDevolucion_Brw",
                           .title = "Tipos devolución",
                           .tabCaption = "&1) Por código",
                           .listTip = "Lista de registros",
                           .file = &TIPOSDEVOLUCION,
                           .key = DEV.KEYDEV01,
                           .filter = [] { return DEV.CODDEV.get() != kNoInvoiceReturn; },
                           .columns = {{"Código", "@s15", F::CODDEV}, {"Descipción", "@s40", F::NOMBRE}},
                           .locator = ui::LocatorKind::Entry,
                           .locatorPrompt = "&Buscar",
                           .locatorTip = "Código",
                           .locatorStatus = "Código",
                           .insert = {"&Agregar"},
                           .change = {"&Modificar"},
                           .remove = {"&Borrar"},
                           .form = Update_TiposDevolucion,
                           .sortableHeadings = true,
                           .keysClose = true});
}

void Update_TiposDevolucion() {
    using F = TIPOSDEVOLUCION_Record::F;
    // Changing an existing return type asks for OnChange::KeepCode, while the operation types
    // below ask for KeepAll; keep the two apart when copying one definition to make another.
    parties::runTableForm({.procedure = "Update_TiposDevolución",
                           .title = "Tipos devolución",
                           .file = &TIPOSDEVOLUCION,
                           .fields = {{"Código:", "@s15", "Código", "Código", F::CODDEV},
                                      {"Descripción:", "@s40", "Nombre Empresa", "Indique el Nombre", F::NOMBRE}},
                           .ok = {"&Aceptar", "Accept data and close the window"},
                           .cancel = {"&Cancelar", "Cancel operation"},
                           .repeatInsert = true,
                           .onChange = TableFormDef::OnChange::KeepCode,
                           .enterAsTab = true});
}

// --- commerce types ---

void TiposComercio_Brw() {
    using F = TIPOSCOMERCIO_Record::F;
    // The second column shows TIPODESCRIP as a bare number: 0 is a normal description and 1 a
    // separate one, as the form's own tip says. The form edits the same field under a question
    // about names and surnames.
    parties::runTableList(
        {.procedure = "TiposComercio_Brw",
         .title = "Tipo comercio",
         .tabCaption = "&1) Por Tipo Comercio",
         .listTip = "Lista de registros",
         .file = &TIPOSCOMERCIO,
         .key = TIPC.KEYTIPC01,
         .columns = {{"Tipo", "@s30", F::TIPOCOMERCIO}, {"Descripción separada", "@n3b", F::TIPODESCRIP}},
         .locator = ui::LocatorKind::Step,
         .select = {"&Seleccionar", "Select the Record"},
         .insert = {"&Agregar", "Insert a Record"},
         .change = {"&Modificar", "Change the Record"},
         .remove = {"&Borrar", "Delete the Record"},
         .close = {"&Cerrar", "Close Window"},
         .form = TiposComercio_Form});
}

void TiposComercio_Form() {
    using F = TIPOSCOMERCIO_Record::F;
    // One text serves as both tip and status of the TIPODESCRIP field. That field has no prompt
    // and no picture; its wording is the question given as the last member of its row.
    const char* kind = "Tipo descripcion 0 normal, 1 separada";
    parties::runTableForm(
        {.procedure = "TiposComercio_Form",
         .title = "Tipo comercio",
         .file = &TIPOSCOMERCIO,
         .fields = {{"Tipo comercio:", "@s30", "Tipo Comercio", "Tipo Comercio", F::TIPOCOMERCIO},
                    {"", "", kind, kind, F::TIPODESCRIP, "¿Usa descripción separada (Nombres-Apellidos)?"}},
         .ok = {"&Aceptar", "Accept data and close the window"},
         .cancel = {"&Cancelar", "Cancel operation"}});
}

// --- operation types ---

void Tipos_Operaciones() {
    using F = OPERACIONES_Record::F;
    const char* classifier = "Clasificador de documento";
    // The same wording heads the column and explains the locator, so it is held once in
    // classifier. Upd_Operaciones repeats it for its own field, and a change of wording has to be
    // made in both.
    parties::runTableList({.procedure = "Tipos_Operaciones",
                           .title = "Tipos operación",
                           .tabCaption = "&1) Por Operación",
                           .listTip = "Seleccionar Operaciones...",
                           .file = &OPERACIONES,
                           .key = OPE.KEYOPER01,
                           .columns = {{classifier, "@s30", F::OPERACIONES}},
                           .locator = ui::LocatorKind::Entry,
                           .locatorPrompt = "&Buscar:",
                           .locatorPicture = "@s30",
                           .locatorTip = classifier,
                           .select = {"&Seleccionar", "Seleccionar un registro"},
                           .insert = {"&Agregar", "Agregar un registro"},
                           .change = {"&Modificar", "Modificar el registro"},
                           .remove = {"&Eliminar", "Eliminar un registro"},
                           .close = {" &Cerrar", "Cierra la ventana"},
                           .form = Upd_Operaciones,
                           .sortableHeadings = true});
}

void Upd_Operaciones() {
    using F = OPERACIONES_Record::F;
    const char* classifier = "Clasificador de documento";
    parties::runTableForm({.procedure = "Upd_Operaciones",
                           .title = "Clasificador (tipo operación)",
                           .file = &OPERACIONES,
                           .fields = {{"Clasificador de documento:", "@s30", classifier, classifier, F::OPERACIONES}},
                           .ok = {"&Aceptar", "Acepta datos y cierra ventana"},
                           .cancel = {"&Cancelar", "Cancela operación"},
                           .onChange = TableFormDef::OnChange::KeepAll});
}

// --- regions ---

namespace {
// A level's picker: the names inside the parent named by `parent` (none for the first level).
void regionList(const char* procedure, const char* title, std::string tab, const FileHandle& file, int key, int field,
                std::function<std::string()> parent = {}) {
    // The title is fixed ("Región 1") while the tab caption carries the names the installation
    // gives its levels. The file is kept by address, which holds because runTableList is called
    // before this function returns and the callers pass global handles.
    TableListDef s{.procedure = procedure,
                   .title = title,
                   .tabCaption = std::move(tab),
                   .listTip = "Browsing the EntidadGeo1 file",
                   .file = &file,
                   .key = key,
                   .columns = {{"", "@s40", field}},
                   .locator = ui::LocatorKind::Step,
                   .select = {"&Seleccionar", "Select the Record"},
                   .close = {"&Cerrar", "Close Window"}};
    // An empty std::function tests false, so the first level gets no range and lists every name in
    // its file. For the other levels the function supplies the parent's name that limits the rows.
    if (parent) s.ranges = {std::move(parent)};
    parties::runTableList(s);
}

void level1(const char* procedure) {
    // The first level has no parent, so it depends on no buffer and can be opened at any moment.
    regionList(procedure, "Región 1", DCT.NOMDETDIR1, ENTIDADGEO1, ENG1.KEYENG101, ENTIDADGEO1_Record::F::NOMBREEGEO1);
}
// The parent's name as it stands when the list opens.
void level2(const char* procedure) {
    // With NOMDETDIR2 "Municipio" and NOMDETDIR1 "Estado" the tab reads "Municipio de Estado". The
    // parent's name is copied into p, so later changes to the ENG1 buffer do not move the range
    // while the list is open. ENG1 must hold the parent before this is called.
    regionList(procedure, "Región 2", DCT.NOMDETDIR2.str() + " de " + DCT.NOMDETDIR1.str(), ENTIDADGEO2, ENG2.KEYENG201,
               ENTIDADGEO2_Record::F::NOMBREEGEO2, [p = ENG1.NOMBREEGEO1.get()] { return p; });
}
void level3(const char* procedure) {
    // Here the range comes from the second level's name in the ENG2 buffer, which must hold the
    // chosen parent before the call.
    regionList(procedure, "Región 3", DCT.NOMDETDIR3.str() + " de " + DCT.NOMDETDIR2.str(), ENTIDADGEO3, ENG3.KEYENG301,
               ENTIDADGEO3_Record::F::NOMBREEGEO3, [p = ENG2.NOMBREEGEO2.get()] { return p; });
}
}  // namespace

// These entry points leave GlobalRequest as the caller set it; PickRegion sets it itself to ask
// for a selection.
void SelectRegion1_Brw() { level1("SelectRegion1_Brw"); }
void Selectregion2_Brw() { level2("Selectregion2_Brw"); }
void SelectRegion3_Brw() { level3("SelectRegion3_Brw"); }

// Runs the list of one level as a picker and returns the chosen name without trailing blanks, or
// an empty string when nothing was chosen. Any level other than 1 or 2 is treated as 3. For levels
// 2 and 3 the parent's name must already stand in ENG1 or ENG2, since the list reads its range
// from there.
std::string PickRegion(int level, const char* procedure) {
    ui::GlobalRequest = ui::SelectRecord;
    (level == 1 ? level1 : level == 2 ? level2 : level3)(procedure);
    if (ui::GlobalResponse != ui::RequestCompleted) return {};
    // The list hands its choice back through the record buffer, so the name is read only after the
    // response says a row was taken; after a cancel the buffer may hold any row.
    const std::string name = level == 1   ? ENG1.NOMBREEGEO1.get()
                             : level == 2 ? ENG2.NOMBREEGEO2.get()
                                          : ENG3.NOMBREEGEO3.get();
    return std::string(rt::clip(name));
}

// --- withholding concepts ---

namespace {
// An empty file gets the standard concepts; a failed add (another station
// seeding at the same moment) is skipped.
void seedConcepts() {
    // One record is enough to stop the seeding: a concept deleted by a user does not return while
    // another is left, but an emptied file is filled again at the next opening. The record is
    // cleared once, before the loop, which sets just the code and the name; the other fields keep
    // their cleared values.
    data::RecordFile& f = CONCEPTOSRET.file();
    if (f.records() != 0) return;
    RET.clear();
    for (const WithholdingConcept& c : kWithholdingConcepts) {
        RET.CODRET = c.code;
        RET.NOMBRE = c.name;
        (void)f.add();
    }
}
}  // namespace

void SeleccConceptosRet() {
    using F = CONCEPTOSRET_Record::F;
    // The file has to be open for its records to be counted and added. It is closed again before
    // the list runs, so this Open is balanced whatever the user does in the window.
    CONCEPTOSRET.access().Open();
    seedConcepts();
    CONCEPTOSRET.access().Close();
    // The first column belongs to no field: its text is "2" for a concept with AUTOMATIZAR at 1
    // and "1" otherwise, and the row's icon follows the same test. Change both together. No form
    // is given here, nor captions for adding, changing or deleting.
    parties::runTableList({.procedure = "SeleccConceptosRet",
                           .title = "Conceptos de retención",
                           .tabCaption = "&1) Por código",
                           .listTip = "Lista de registros",
                           .file = &CONCEPTOSRET,
                           .key = RET.KEYRET01,
                           .columns = {{"", "@n3", 0, [] { return std::string(RET.AUTOMATIZAR == 1 ? "2" : "1"); }},
                                       {"Código", "@s15", F::CODRET},
                                       {"Descripción", "@s40", F::NOMBRE}},
                           .style = [] { return ui::RowStyle{RET.AUTOMATIZAR == 1 ? "MarkYes.ico" : "MarkNo.ico"}; },
                           .sortableHeadings = true});
}

}  // namespace clinora::core
