#include "shell/src/seed.hpp"

#include "shell/src/login.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <utility>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/entidadgeo1.hpp"
#include "core/dictionary/files/entidadgeo2.hpp"
#include "core/dictionary/files/entidadgeo3.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/pfmenrpt.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/dictionary/files/tiposimpresora.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serbhtabla.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/forms/parties/withholding_concepts.hpp"
#include "core/security/passwords.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/record_file.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/frame.hpp"
#include "reports/framework/manager.hpp"
#include "shell/src/report_menu.hpp"
#include "shell/src/station_settings.hpp"

namespace clinora::shell {

namespace {

using namespace core;
using Row = std::vector<std::pair<const char*, const char*>>;

constexpr const char* kReservedCustomer = "..........";

// The same transaction for every seed: write returns the first failure's code.
SeedOutcome inTransaction(const FileHandle& h, const std::function<int(data::RecordFile&, SeedOutcome&)>& write) {
    SeedOutcome out;
    data::RecordFile& file = h.file();
    const bool opened = !file.isOpen();
    if (opened && (out.code = file.openOrCreate()) != 0) {
        out.text = rt::errorText();
        return out;
    }
    if ((out.code = data::logout(2, {&file})) == 0) {
        out.code = write(file, out);
        if (out.code != 0) {
            out.text = rt::errorText();
            out.added = 0;
            data::rollback();
        } else if ((out.code = data::commit()) != 0) {
            out.text = rt::errorText();
            out.added = 0;
        }
    } else {
        out.text = rt::errorText();
    }
    if (opened) file.close();
    return out;
}

SeedOutcome seedRows(const FileHandle& h, const std::vector<Row>& rows) {
    return SeedWhenEmpty(h, int(rows.size()), [&](int i) {
        for (const auto& [field, value] : rows[std::size_t(i)]) h.buffer().setText(field, value);
    });
}

void note(SeedResult& r, const FileHandle& h, const SeedOutcome& o) {
    if (o.added > 0) r.seeded.push_back(h.def().label);
}

void errorBox(const std::string& what, const SeedOutcome& o) {
    rt::message(what + " Error: " + o.text, data::Title::Error, rt::Icon::Hand);
}

// The last day of the month before today's.
std::int32_t endOfLastMonth() {
    const rt::Ymd t = rt::splitDate(rt::today());
    return rt::date(t.month, 1, t.year) - 1;
}

void fillParameters() {
    PAR.CONTROL = 1;
    PAR.NOMBRE = "Empresa para Demostración";
    PAR.IDIMPUESTO = "I.V.A.";
    PAR.IMPPOR = rt::Value(rt::Decimal(12));
    PAR.FECCIERRE = endOfLastMonth();
    for (const char* f :
         {"NROINIFAC",          "NROINIPRE",     "NROINIDEV",     "NROINIREC",    "NROININC",          "NROININD",
          "NROINITRA",          "NROINIDES",     "NROINICAR",     "NROINIAJU",    "NROINITRAS",        "NROFACESP",
          "NROINIODC",          "NROINISOL",     "NROINIBANCHE",  "NROINIBANDEP", "NROINIBANND",       "NROINIBANNC",
          "NRORETIMP",          "CONTADORCAJA",  "CONTCIERREDIA", "NROPEDCLI",    "NRO_NC_DEV_VENTAS", "NROPAGOCXP",
          "NRO_ND_DEV_COMPRAS", "NRORETIMPISLR", "NROFAC_CONFIN", "NRONC_CONFIN", "NROFAC_CONTRI",     "NRONC_CONTRI"})
        PAR.setText(f, "1");
    PAR.TITPRECIO1 = "Mayor";
    PAR.TITPRECIO2 = "Detal";
    PAR.TITPRECIO3 = "Empleado";
    PAR.DIASVEN = 30;
    PAR.CAT1 = 1;
    PAR.NOMCAT1 = "Departamento";
    PAR.NOMCAT2 = "Grupo";
    PAR.NOMCAT3 = "Linea";
    PAR.MASKDECCANT = "@n-12.2";
    PAR.PVPMENOR = 3;
    PAR.FACTORCONVERSION = rt::Value(rt::Decimal(1000));
    PAR.MULTIPLICA_DIVIDE = "*";
    PAR.NOMBRETABLAADIC = "Vehiculos";
    for (int i = 1; i <= 6; ++i) PAR.setText(fmt::format("NOMCAMPTEX{:02}", i), fmt::format("Texto {}", i));
    PAR.NOMCAMPFEC01 = "Fecha 1";
    PAR.NOMCAMPFEC02 = "Fecha 2";
    PAR.NOMCAMPNUM01 = "Número 1";
    PAR.NOMCAMPNUM02 = "Número 2";
    for (int i = 1; i <= 10; ++i) {
        PAR.setText(fmt::format("NOMOBSERV{:02}", i), fmt::format("Observación {:02}", i));
        PAR.setInteger(PAR.requireField(fmt::format("DESAMP{:02}", i)), 80);
        PAR.setInteger(PAR.requireField(fmt::format("LNGOBS{:02}", i)), 60);
    }
    PAR.RUTALOGOEMPRE = rt::getIni("Sistemas", "Reportes", " ", thisStationFile()) + "\\LogoEmpre.gif";
    PAR.NOMDETDIR1 = "País:";
    PAR.NOMDETDIR2 = "Estado:";
    PAR.NOMDETDIR3 = "Ciudad:";
}

// Reference lists a new data folder ships with, so their pickers are never
// empty: the first-level regions (the company calls them "País:"), the
// specialities (the demonstration user's among them) and the fiscal printer
// models the bridge drives, by their family.
constexpr const char* kCountries[] = {"Venezuela",   "Argentina",
                                      "Bolivia",     "Brasil",
                                      "Chile",       "Colombia",
                                      "Costa Rica",  "Cuba",
                                      "Ecuador",     "El Salvador",
                                      "España",      "Estados Unidos",
                                      "Guatemala",   "Honduras",
                                      "México",      "Nicaragua",
                                      "Panamá",      "Paraguay",
                                      "Perú",        "Portugal",
                                      "Puerto Rico", "República Dominicana",
                                      "Uruguay",     "Otro"};
constexpr const char* kSpecialities[] = {"MEDICINA GENERAL",
                                         "MEDICINA INTERNA",
                                         "CARDIOLOGIA",
                                         "DERMATOLOGIA",
                                         "ENDOCRINOLOGIA",
                                         "GASTROENTEROLOGIA",
                                         "GINECOLOGIA Y OBSTETRICIA",
                                         "NEUMOLOGIA",
                                         "NEUROLOGIA",
                                         "NUTRICION",
                                         "ODONTOLOGIA",
                                         "OFTALMOLOGIA",
                                         "ORTOPEDIA Y TRAUMATOLOGIA",
                                         "OTORRINOLARINGOLOGIA",
                                         "PEDIATRIA",
                                         "PSICOLOGIA",
                                         "PSIQUIATRIA",
                                         "FISIATRIA Y REHABILITACION",
                                         "UROLOGIA",
                                         "LABORATORIO CLINICO",
                                         "RADIOLOGIA E IMAGENES"};
struct PrinterModel {
    int model;
    const char* family;
};
constexpr PrinterModel kPrinterModels[] = {
    {0, "Biblioteca de comandos"},   {1, "Protocolo serial directo"}, {2, "Protocolo serial directo"},
    {3, "Protocolo serial directo"}, {4, "Biblioteca Bemafi"},        {5, "Biblioteca Bemafi"},
    {6, "Biblioteca de comandos"},   {7, "Biblioteca de comandos"},   {8, "Biblioteca de comandos"},
    {9, "Biblioteca Mscifw"},        {10, "Biblioteca Winfis"},       {11, "Biblioteca de comandos"},
    {12, "Biblioteca Vmax2"},        {13, "Biblioteca Vmax2"},        {14, "Biblioteca Winfis"},
    {15, "Sin impresora fiscal"},    {16, "Biblioteca de comandos"},  {17, "Biblioteca de comandos"},
    {18, "Biblioteca FiscalUser"},   {19, "Biblioteca FiscalUser"},   {20, "Protocolo serial directo"},
    {21, "Biblioteca Vmaxfpi"},      {22, "Biblioteca Vmaxfpi"},      {23, "Biblioteca Vmaxfpi"},
    {24, "Biblioteca Vmaxfpi"},      {25, "Biblioteca Vmaxfpi"},      {26, "Biblioteca Vmaxfpi"},
    {27, "Biblioteca Vmaxfpi"},      {28, "Biblioteca Vmaxfpi"},      {29, "Sin impresora fiscal"},
    {30, "Biblioteca de comandos"},  {31, "Biblioteca de comandos"},  {32, "Biblioteca de comandos"},
    {33, "Biblioteca de comandos"}};

// The reserved customer, once the parties file holds a record of any kind.
SeedOutcome seedReservedCustomer() {
    // The company's name as stored, read before the parties' transaction.
    std::string company;
    {
        data::RecordFile& par = PARAMEML.file();
        const bool opened = !par.isOpen();
        if (!opened || par.openOrCreate() == 0) {
            PAR.CONTROL = 1;
            if (par.get(PAR.KEYPAR01) == 0) company = PAR.NOMBRE.get();
            if (opened) par.close();
        }
    }
    return inTransaction(PROCLIML, [&](data::RecordFile& f, SeedOutcome& out) {
        if (f.records() == 0) return 0;
        PRO.clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = kReservedCustomer;
        if (f.get(PRO.KEYPRO01) == 0) return 0;
        PRO.clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = kReservedCustomer;
        PRO.NOMBRE = company;
        PRO.PRECIO = 0;
        PRO.CODVEN = "01";
        PRO.TIPOCLI = "Contribuyente";
        PRO.CODZON = "01";
        int rc = f.add();
        if (rc == 0) out.added = 1;
        return rc;
    });
}

// Flags the demonstration user has; every other field is blank or zero.
constexpr const char* kDemoUserFlags[] = {"ACCEUSU",
                                          "ACCECON",
                                          "ACCEFOR",
                                          "ACCECIE",
                                          "ACCGAVETA",
                                          "ACCARC",
                                          "ACCFAC",
                                          "ACCCXC",
                                          "ACCCOM",
                                          "ACCCXP",
                                          "ACCBAN",
                                          "ACCAJU",
                                          "ACTCLIENTE",
                                          "CREACLIENTE",
                                          "VERESTA",
                                          "VERPRODUCTO",
                                          "REIMPRIMEULT",
                                          "ACTVENDEDOR",
                                          "ACTDEPOSITO",
                                          "ACTPRECIO",
                                          "ACTDESCTOPAR",
                                          "ACTAMPLIAR",
                                          "ACTEXISTENCIAS",
                                          "ACTDESCTOGLOBAL",
                                          "ACTCREDITO",
                                          "ACTDIASVENC",
                                          "ACTESPERA",
                                          "ACTPRECIOSER",
                                          "ACTFACEXI",
                                          "ACTFACCXC",
                                          "ACTNDCXC",
                                          "ACTNCCXC",
                                          "ACTADECXC",
                                          "ACTPAGCXC",
                                          "ACTGIRCXC",
                                          "ACTIMPCXC",
                                          "ACTFACCXP",
                                          "ACTNDCXP",
                                          "ACTNCCXP",
                                          "ACTADECXP",
                                          "ACTPAGCXP",
                                          "ACTGIRCXP",
                                          "ACTIMPCXP",
                                          "ACTNEWPROD",
                                          "ACTDEVVENTAS",
                                          "ACTDEVCOMPRAS",
                                          "ACCREPORTES",
                                          "ACTIMPFAC",
                                          "MODIFPRECIOS",
                                          "MODIFCOSTOS",
                                          "MODIFEXIS",
                                          "GIRFAC",
                                          "ACCTWIND",
                                          "ACCCONSULTAS",
                                          "ACCCONSOLIDAR",
                                          "MUESTRARESUMEN",
                                          "VERPRECIOSCONIVA",
                                          "CAMBIARPRECIO",
                                          "CAMBIARDEPOSITO",
                                          "ACTDEPOSITOCOM",
                                          "AGREGARBAN",
                                          "MODIFICARBAN",
                                          "ELIMINARBAN",
                                          "ANULARBAN",
                                          "ACCCAJA",
                                          "ELIMINACAJA",
                                          "GENERADEP",
                                          "PRODEL",
                                          "HCMACCCONFIGURAR",
                                          "HCMACCCOMUNES",
                                          "HCMACCFACPLA",
                                          "HCMACCCONTRATOS",
                                          "HCMACCFACTURAR",
                                          "HCMACCREPORTES",
                                          "HCMACCATENCIONES",
                                          "SERCITAS",
                                          "SERHISTORIAS",
                                          "SERFACTURA",
                                          "SERPRESUP",
                                          "SERDEVFAC",
                                          "CARGACLIRAP",
                                          "ACTUALIZACAJA",
                                          "OBSERVACIONFAC",
                                          "MODIFICAVCTOCXC",
                                          "MODIFICAVCTOCXP",
                                          "MODIFDESCXC",
                                          "MODIFDESCXP",
                                          "ACTMOVCAJA",
                                          "ACTMOVCAJAFAC",
                                          "VENTAMENOS",
                                          "TRANINVTRASLADOS",
                                          "TRANINVCAR",
                                          "TRANINVDES",
                                          "TRANINVCAMBIOPVP",
                                          "TRANINVIMPCARDES",
                                          "FACPRESUPUESTO",
                                          "FACPEDIDOSCLIENTE",
                                          "FACNECLI",
                                          "FACFACTURACION",
                                          "FACREIMPFAC",
                                          "FACREIMPNE",
                                          "ACTPVPIVA",
                                          "VENTAMENOSPVP",
                                          "MODIFFEC",
                                          "VERCOSTOINFOVENT",
                                          "VERCIERREDIARIO",
                                          "CAMBIAFECCIERRED",
                                          "ACC_DEV_NE_VEN",
                                          "ACC_SOL_PRE_COM",
                                          "ACC_ODC_COM",
                                          "ACC_NE_COM",
                                          "ACC_COM",
                                          "ACC_DEV_NE_COM",
                                          "ACC_IMP_COM",
                                          "ACC_IMP_NE_COM",
                                          "ACC_IMP_ETIQ_COM",
                                          "ACCMODULOESPEC"};

void fillDemoUser(const std::string& credential) {
    SEC.CODUSER = credential;
    SEC.CLAVE = UserPasswordHash(credential);
    SEC.DESCRIP = "Usuario Demostracion";
    SEC.VENCE = 1;
    SEC.DIASVENCE = 30;
    SEC.CONTADORVENCE = 0;
    SEC.FECCLAVE = rt::today();
    SEC.VALDIASVENC = 30;
    SEC.ZOMMRPTDEFAULT = 130;
    SEC.TIPODECITA = 2;
    SEC.CLIRAPTIPOCLIENT = "Contribuyente";
    SEC.CLIRAPCODZONA = "01";
    SEC.PUBLICOPRIV = "Especialista";
    SEC.ESPECIALIDAD_ME = "CARDIOLOGIA";
    for (const char* f : kDemoUserFlags) SEC.setInteger(SEC.requireField(f), 1);
}

}  // namespace

std::string DemoCredential() {
    std::string v = rt::upper(rt::clip(rt::getIni("Seguridad", "CredencialDemo", "", thisStationFile())));
    if (v.empty()) return kDemoCredentialDefault;
    CStr<11> code(v);  // the width of the user code
    return std::string(rt::clip(code.str()));
}

SeedOutcome SeedWhenEmpty(const FileHandle& h, int count, const std::function<void(int)>& fill) {
    return inTransaction(h, [&](data::RecordFile& f, SeedOutcome& out) {
        if (f.records() != 0) return 0;
        for (int i = 0; i < count; ++i) {
            h.buffer().clear();
            fill(i);
            if (int rc = f.add()) return rc;
            ++out.added;
        }
        return 0;
    });
}

SeedResult SeedBeforeParameters() {
    SeedResult r;
    note(r, TEMPULTDOCUMENTO, SeedWhenEmpty(TEMPULTDOCUMENTO, 10, [](int i) { ULT.CODDOC = i + 1; }));
    note(r, SERESPECIALIDAD, SeedWhenEmpty(SERESPECIALIDAD, int(std::size(kSpecialities)) + 1, [](int i) {
             // The specialities' placeholder has no leading blank, unlike the regions' " SELECCIONE".
             SESP.ESPECIALIDAD_ME = i == 0 ? "SELECCIONE" : kSpecialities[i - 1];
         }));

    note(r, ZONAS, seedRows(ZONAS, {{{"CODZON", "01"}, {"NOMBRE", "UNICA"}}}));
    note(r, TIPOSTAR,
         seedRows(TIPOSTAR, {{{"CODTAR", "01"}, {"NOMBRE", "Visa"}, {"FUNCION", "0"}},
                             {{"CODTAR", "02"}, {"NOMBRE", "Master Card"}, {"FUNCION", "0"}},
                             {{"CODTAR", "03"}, {"NOMBRE", "American Express"}, {"FUNCION", "0"}},
                             {{"CODTAR", "04"}, {"NOMBRE", "Débito"}, {"FUNCION", "3"}},
                             {{"CODTAR", "05"}, {"NOMBRE", "Depósito"}, {"FUNCION", "2"}},
                             {{"CODTAR", "06"}, {"NOMBRE", "Transferencia"}, {"FUNCION", "2"}},
                             {{"CODTAR", "07"}, {"NOMBRE", "Cesta Ticket"}, {"FUNCION", "4"}},
                             {{"CODTAR", "08"}, {"NOMBRE", "Vales Despenza"}, {"FUNCION", "4"}},
                             {{"CODTAR", "09"}, {"NOMBRE", "Vales Restaurant"}, {"FUNCION", "4"}}}));
    note(r, OPERACIONES,
         seedRows(
             OPERACIONES,
             {{{"OPERACIONES", "Directas"}}, {{"OPERACIONES", "Por Internet"}}, {{"OPERACIONES", "Por teléfono"}}}));
    note(r, VENDEDORES,
         seedRows(VENDEDORES,
                  {{{"CODVEN", "01"},
                    {"NOMBRE", "Empresa"},
                    {"NOMBREFORMATOFAC", "C:\\OrvexSuite\\DatosSuite\\Reportes\\Modelo-Factura(Medico).rpt"}}}));
    note(r, DEPARTML, seedRows(DEPARTML, {{{"CODIGO", "9999"}, {"NOMBRE", "Insumos internos"}, {"CONTADOR", "0"}}}));
    note(r, GRUPOS, seedRows(GRUPOS, {{{"GRUPOINV", "Unico"}}}));
    note(r, LINEAS, seedRows(LINEAS, {{{"LINEAINV", "Unico"}}}));
    note(r, ALMACEN,
         seedRows(ALMACEN, {{{"CODIGO", "01"}, {"NOMBRE", "Mostrador"}},
                            {{"CODIGO", "02"}, {"NOMBRE", "Almacen 01"}},
                            {{"CODIGO", "03"}, {"NOMBRE", "Almacen 02"}},
                            {{"CODIGO", "04"}, {"NOMBRE", "Almacen 03"}},
                            {{"CODIGO", "05"}, {"NOMBRE", "Almacen 04"}}}));
    SeedOutcome par = SeedWhenEmpty(PARAMEML, 1, [](int) { fillParameters(); });
    if (par.code != 0) errorBox("Agregando archivo de parametros.", par);
    note(r, PARAMEML, par);
    note(r, ENTIDADGEO1, SeedWhenEmpty(ENTIDADGEO1, int(std::size(kCountries)) + 1, [](int i) {
             ENG1.NOMBREEGEO1 = i == 0 ? " SELECCIONE" : kCountries[i - 1];
         }));
    // Every country has its placeholder state, so a patient of a country
    // whose states nobody entered yet can be saved, and the list offers it.
    note(r, ENTIDADGEO2, SeedWhenEmpty(ENTIDADGEO2, int(std::size(kCountries)) + 1, [](int i) {
             ENG2.NOMBREEGEO1 = i == 0 ? " SELECCIONE" : kCountries[i - 1];
             ENG2.NOMBREEGEO2 = " SELECCIONE";
         }));
    note(r, ENTIDADGEO3, seedRows(ENTIDADGEO3, {{{"NOMBREEGEO2", " SELECCIONE"}, {"NOMBREEGEO3", " SELECCIONE"}}}));
    note(r, SERBHTABLA, seedRows(SERBHTABLA, {{{"NOMTABLA", "DIAGNOSTICOS"}}}));
    note(r, PROCLIML, seedReservedCustomer());
    note(r, TIPOSDEVOLUCION,
         seedRows(TIPOSDEVOLUCION, {{{"CODDEV", "SINFACTURA"}, {"NOMBRE", "Devolucion sin factura"}},
                                    {{"CODDEV", "MD"}, {"NOMBRE", "Mercancia dañada"}},
                                    {{"CODDEV", "CI"}, {"NOMBRE", "Cliente inconforme"}},
                                    {{"CODDEV", "EV"}, {"NOMBRE", "Error del Vendedor"}},
                                    {{"CODDEV", "EI"}, {"NOMBRE", "Error en la impresión"}}}));
    return r;
}

namespace {
bool reportMenuFileEmpty() {
    data::FileManager& fm = PFMENRPT.access();
    if (fm.TryOpen() != data::Level::Benign) return true;
    const bool empty = PFMENRPT.file().records() == 0;
    fm.Close();
    return empty;
}
}  // namespace

SeedResult SeedAfterParameters() {
    SeedResult r;
    const std::string credential = DemoCredential();
    SeedOutcome user = SeedWhenEmpty(SECUSUML, 1, [&](int) { fillDemoUser(credential); });
    if (user.code != 0) {
        errorBox("Agregando usuario de demostración.", user);
        GlobalResponse = 3;
        r.failed = true;
        return r;
    }
    note(r, SECUSUML, user);
    note(r, CONCEPTOSRET, SeedWhenEmpty(CONCEPTOSRET, int(std::size(kWithholdingConcepts)), [](int i) {
             RET.CODRET = kWithholdingConcepts[i].code;
             RET.NOMBRE = kWithholdingConcepts[i].firstStartName();
         }));
    note(r, CONFIGFISCAL, SeedWhenEmpty(CONFIGFISCAL, 1, [](int) { CFI.CODIGO = "1"; }));
    note(r, TIPOSIMPRESORA, SeedWhenEmpty(TIPOSIMPRESORA, int(std::size(kPrinterModels)), [](int i) {
             TIMP.MODELOIMPFISCAL = kPrinterModels[i].model;
             TIMP.NOMBREIMPFISCAL =
                 std::string("Modelo ") + std::to_string(kPrinterModels[i].model) + " - " + kPrinterModels[i].family;
             TIMP.FABRICANTE = kPrinterModels[i].family;
         }));
    // The report menu from the first start on: the shipped definitions in the
    // reports folder and the menu file made from them, as the report manager
    // would make them when it closes. The manager always writes its folder
    // rows, so an empty menu file was never made: a new data folder under a
    // program folder whose Suite.ini already counts its groups gets one too.
    // The shipped definitions are brought up to date at every start, so a
    // mended shipped layout reaches a station made before it; one the clinic
    // changed stays its own (InstallDefaultDefinitions tells them apart).
    const std::string reports(rt::clip(GLO.RUTAREPORTES.str()));
    std::error_code ec;
    if (!reports.empty() && std::filesystem::is_directory(reports::localPath(reports), ec)) {
        reports::InstallDefaultDefinitions(reports::localPath(reports));
        if ((ReportMenuGroupCount() == 0 || reportMenuFileEmpty()) &&
            reports::WriteReportMenu(reports::ReadReportTree(reports)) > 0)
            r.seeded.push_back("PFMENRPT");
    }
    return r;
}

}  // namespace clinora::shell
