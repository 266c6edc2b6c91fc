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

namespace clinora::core {

using parties::Button;
using parties::TableFormSpec;
using parties::TableListSpec;

// --- return types ---

// Reserved for the returns the purchase posting makes: never offered here.
static constexpr const char* kNoInvoiceReturn = "SINFACTURA";

void TiposDevolucion_Brw() {
    using F = TIPOSDEVOLUCION_Record::F;
    TableListSpec s;
    s.procedure = "TiposDevolucion_Brw";
    s.title = "Tipos devolución";
    s.tabCaption = "&1) Por código";
    s.listTip = "Lista de registros";
    s.file = &TIPOSDEVOLUCION;
    s.key = DEV.KEYDEV01;
    s.filter = [] { return DEV.CODDEV.get() != kNoInvoiceReturn; };
    s.columns = {{"Código", "@s15", F::CODDEV}, {"Descipción", "@s40", F::NOMBRE}};
    s.locator = ui::LocatorKind::Entry;
    s.locatorPrompt = "&Buscar";
    s.locatorTip = "Código";
    s.insert = {"&Agregar"};
    s.change = {"&Modificar"};
    s.remove = {"&Borrar"};
    s.form = Update_TiposDevolucion;
    s.sortableHeadings = true;
    s.keysClose = true;
    parties::runTableList(s);
}

void Update_TiposDevolucion() {
    using F = TIPOSDEVOLUCION_Record::F;
    TableFormSpec s;
    s.procedure = "Update_TiposDevolución";
    s.title = "Tipos devolución";
    s.file = &TIPOSDEVOLUCION;
    s.fields = {{"Código:", "@s15", "Código", "Código", F::CODDEV},
                {"Descripción:", "@s40", "Nombre Empresa", "Indique el Nombre", F::NOMBRE}};
    s.ok.tip = "Accept data and close the window";
    s.cancel.tip = "Cancel operation";
    s.repeatInsert = true;
    s.onChange = TableFormSpec::OnChange::KeepCode;
    s.enterAsTab = true;
    parties::runTableForm(s);
}

// --- commerce types ---

void TiposComercio_Brw() {
    using F = TIPOSCOMERCIO_Record::F;
    TableListSpec s;
    s.procedure = "TiposComercio_Brw";
    s.title = "Tipo comercio";
    s.tabCaption = "&1) Por Tipo Comercio";
    s.listTip = "Lista de registros";
    s.file = &TIPOSCOMERCIO;
    s.key = TIPC.KEYTIPC01;
    s.columns = {{"Tipo", "@s30", F::TIPOCOMERCIO}, {"Descripción separada", "@n3b", F::TIPODESCRIP}};
    s.locator = ui::LocatorKind::Step;
    s.select = {"&Seleccionar", "Select the Record"};
    s.insert = {"&Agregar", "Insert a Record"};
    s.change = {"&Modificar", "Change the Record"};
    s.remove = {"&Borrar", "Delete the Record"};
    s.close = {"&Cerrar", "Close Window"};
    s.form = TiposComercio_Form;
    parties::runTableList(s);
}

void TiposComercio_Form() {
    using F = TIPOSCOMERCIO_Record::F;
    TableFormSpec s;
    s.procedure = "TiposComercio_Form";
    s.title = "Tipo comercio";
    s.file = &TIPOSCOMERCIO;
    s.fields = {{"Tipo comercio:", "@s30", "Tipo Comercio", "Tipo Comercio", F::TIPOCOMERCIO},
                {"", "", "Tipo descripcion 0 normal, 1 separada", "Tipo descripcion 0 normal, 1 separada",
                 F::TIPODESCRIP, "¿Usa descripción separada (Nombres-Apellidos)?"}};
    s.ok.tip = "Accept data and close the window";
    s.cancel.tip = "Cancel operation";
    parties::runTableForm(s);
}

// --- operation types ---

void Tipos_Operaciones() {
    using F = OPERACIONES_Record::F;
    TableListSpec s;
    s.procedure = "Tipos_Operaciones";
    s.title = "Tipos operación";
    s.tabCaption = "&1) Por Operación";
    s.listTip = "Seleccionar Operaciones...";
    s.file = &OPERACIONES;
    s.key = OPE.KEYOPER01;
    s.columns = {{"Clasificador de documento", "@s30", F::OPERACIONES}};
    s.locator = ui::LocatorKind::Entry;
    s.locatorPrompt = "&Buscar:";
    s.locatorPicture = "@s30";
    s.locatorTip = "Clasificador de documento";
    s.select = {"&Seleccionar", "Seleccionar un registro"};
    s.insert = {"&Agregar", "Agregar un registro"};
    s.change = {"&Modificar", "Modificar el registro"};
    s.remove = {"&Eliminar", "Eliminar un registro"};
    s.close = {" &Cerrar", "Cierra la ventana"};
    s.form = Upd_Operaciones;
    s.sortableHeadings = true;
    parties::runTableList(s);
}

void Upd_Operaciones() {
    using F = OPERACIONES_Record::F;
    TableFormSpec s;
    s.procedure = "Upd_Operaciones";
    s.title = "Clasificador (tipo operación)";
    s.file = &OPERACIONES;
    s.fields = {{"Clasificador de documento:", "@s30", "Clasificador de documento", "Clasificador de documento",
                 F::OPERACIONES}};
    s.ok.tip = "Acepta datos y cierra ventana";
    s.cancel.tip = "Cancela operación";
    s.onChange = TableFormSpec::OnChange::KeepAll;
    parties::runTableForm(s);
}

// --- regions ---

namespace {
TableListSpec regionList(std::string procedure, std::string title, std::string tab, const FileHandle& file,
                         int key, int field) {
    TableListSpec s;
    s.procedure = std::move(procedure);
    s.title = std::move(title);
    s.tabCaption = std::move(tab);
    s.listTip = "Browsing the EntidadGeo1 file";
    s.file = &file;
    s.key = key;
    s.columns = {{"", "@s40", field}};
    s.locator = ui::LocatorKind::Step;
    s.select = {"&Seleccionar", "Select the Record"};
    s.close = {"&Cerrar", "Close Window"};
    return s;
}
}  // namespace

void SelectRegion1_Brw() {
    parties::runTableList(regionList("SelectRegion1_Brw", "Región 1", DCT.NOMDETDIR1, ENTIDADGEO1, ENG1.KEYENG101,
                                     ENTIDADGEO1_Record::F::NOMBREEGEO1));
}

void Selectregion2_Brw() {
    TableListSpec s = regionList("Selectregion2_Brw", "Región 2", DCT.NOMDETDIR2.str() + " de " + DCT.NOMDETDIR1.str(),
                                 ENTIDADGEO2, ENG2.KEYENG201, ENTIDADGEO2_Record::F::NOMBREEGEO2);
    // The parent's name as it stands when the list opens.
    s.ranges = {[parent = ENG1.NOMBREEGEO1.get()] { return parent; }};
    parties::runTableList(s);
}

void SelectRegion3_Brw() {
    TableListSpec s = regionList("SelectRegion3_Brw", "Región 3", DCT.NOMDETDIR3.str() + " de " + DCT.NOMDETDIR2.str(),
                                 ENTIDADGEO3, ENG3.KEYENG301, ENTIDADGEO3_Record::F::NOMBREEGEO3);
    s.ranges = {[parent = ENG2.NOMBREEGEO2.get()] { return parent; }};
    parties::runTableList(s);
}

// --- withholding concepts ---

namespace {
constexpr std::pair<const char*, const char*> kStandardConcepts[] = {
    {"1", "Unico"},
    {"1B", "Honorarios profesionales"},
    {"2A", "Comisiones mercantiles, venta inmuebles"},
    {"2B", "Otras distintas a remuneraciones acesorias"},
    {"3C", "Pagados por personas juridicas a otras"},
    {"91", "Juegos y apuestas"},
    {"92", "Premios de loterias hipodromos,otros"},
    {"10", "Premios pagados a propietarios de animales"},
    {"11", "Pagos a empresas contratistas"},
    {"12", "Alquiler de bienes inmuebles"},
    {"13", "Arrendamientos de bienes inmuebles"},
    {"14A", "Tarjetas de credito consumo"},
    {"14B", "Consumo de gasolina en estaciones Serv."},
    {"15", "Gastos de transporte por fletes"},
    {"16", "Pago corredores y agentes de seguro"},
    {"17", "Pago reparaciones,atencion hosp."},
    {"18", "Adquisicion de fondos de comercio"},
    {"19A", "Serv. de publicidad y propagandas"},
    {"19B", "Serv. pub. y propag. Emisoras radio"},
    {"20", "Enajenacion de acciones bolsa"},
    {"21", "Enajenacion de acciones comercio"},
};

// An empty file gets the standard concepts; a failed add (another station
// seeding at the same moment) is skipped.
void seedConcepts() {
    data::RecordFile& f = CONCEPTOSRET.file();
    if (f.records() != 0) return;
    RET.clear();
    for (const auto& [code, name] : kStandardConcepts) {
        RET.CODRET = code;
        RET.NOMBRE = name;
        f.add();
    }
}
}  // namespace

void SeleccConceptosRet() {
    using F = CONCEPTOSRET_Record::F;
    TableListSpec s;
    s.procedure = "SeleccConceptosRet";
    s.title = "Conceptos de retención";
    s.tabCaption = "&1) Por código";
    s.listTip = "Lista de registros";
    s.file = &CONCEPTOSRET;
    s.key = RET.KEYRET01;
    s.columns = {{"", "@n3", 0, [] { return std::string(RET.AUTOMATIZAR == 1 ? "2" : "1"); }},
                 {"Código", "@s15", F::CODRET},
                 {"Descripción", "@s40", F::NOMBRE}};
    s.style = [] { return ui::RowStyle{RET.AUTOMATIZAR == 1 ? "MarkYes.ico" : "MarkNo.ico"}; };
    s.sortableHeadings = true;
    CONCEPTOSRET.access().Open();
    seedConcepts();
    parties::runTableList(s);
    CONCEPTOSRET.access().Close();
}

}  // namespace clinora::core
