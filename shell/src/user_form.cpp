/*
 * Builds and runs the form that adds, changes, shows or deletes one user and the rights held in
 * SEC. Static tables describe the tabs, the rights that fall with another right, the values picked
 * from a master file and the fixed values that must exist in one; the window is generated from
 * them and its event handlers search them again by field name. An accepted control goes through
 * clearing, checking and then showing or hiding of its dependents, in that order. The save repeats
 * the field checks in a fixed order, applies the whole clearing table, hashes what was typed as
 * password and answer, and only then lets the base form write. When the saved user is the one
 * logged in, the running session's rights are refreshed too.
 */
#include "shell/src/user_form.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/lineas.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/security/passwords.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/message.hpp"
#include "shell/src/login.hpp"
#include "shell/src/rights.hpp"
#include "shell/src/user_form_lookups.hpp"
#include "shell/src/user_form_support.hpp"

namespace clinora::shell {

namespace {

using core::DCT;
using core::GLO;
using core::SEC;
using Users = core::SECUSUML_Record::F;

// The texts below are shared by the checks made while moving through the fields and by those at
// the save, so both say the same words. The (4) in the first two must agree with the limit in
// shortText.
constexpr const char* kShortCode = "El usuario debe contener mínimo (4) caracteres.";
constexpr const char* kShortPassword = "La clave debe contener mínimo (4) caracteres.";
constexpr const char* kNoName = "No ha indicado el nombre del usuario.";
constexpr const char* kNoQuestion = "No ha indicado la pregunta secreta.";
constexpr const char* kNoAnswer = "No ha indicado la respuesta a la pregunta secreta.";

// ------------------------------------------------------------ the tabs

enum class Kind { Check, Entry, Spin, Lookup, Option, Secret };

// The value is what the option stores in its field when this caption is chosen. It is given as
// text even where the field is numeric, as with "0" to "3" for the prices.
struct Radio {
    const char* caption;
    const char* value;
};

// One row of a tab. The field name does three jobs: it finds the field in SEC, forms the control
// names ("?SEC:" or "?LOC:" plus the name) and is the key by which the rule tables and
// ShowFromValues find the controls. Picture and radios have defaults, so a check box needs only
// its first three members.
struct Item {
    Kind kind;
    const char* field;
    const char* caption;
    const char* picture = "";
    std::vector<Radio> radios = {};
};

// The name must be the one ShowFromValues passes to showTab and the one the constructor compares
// for its two special tabs. An empty heading draws no heading, and the order of the items is the
// order in which their controls are created.
struct Tab {
    const char* name;
    const char* caption;
    const char* heading;
    std::vector<Item> items;
};

// These short builders keep the table below to one line a field. Spin and Secret have none, since
// each occurs once and is written out in braces.
Item C(const char* f, const char* c) { return {Kind::Check, f, c}; }
Item E(const char* f, const char* c, const char* picture) { return {Kind::Entry, f, c, picture}; }
Item L(const char* f, const char* c, const char* picture) { return {Kind::Lookup, f, c, picture}; }
Item O(const char* f, const char* c, std::vector<Radio> r) { return {Kind::Option, f, c, "", std::move(r)}; }

// Used by two options, the fixed price of an invoice and the default price of quick customer
// loading. O takes the list by value, so each item owns a copy.
const std::vector<Radio> kPrices = {{"Libre", "0"}, {"Precio 1", "1"}, {"Precio 2", "2"}, {"Precio 3", "3"}};

// NOLINTNEXTLINE(readability-function-size): a table of the form's tabs and fields
const std::vector<Tab>& formTabs() {
    // Built once, on the first call, and constant afterwards. "?TabGeneral" has no items because
    // general() creates its controls by hand: some of them are bound to members of the form
    // instead of fields of SEC. A right added here gets its control and binding without more code,
    // but one that depends on another also needs a line in clearings() and one in ShowFromValues.
    static const std::vector<Tab> tabs = {
        {"?TabGeneral", "&Datos Generales", "", {}},
        {"?TabAccesos",
         "&Accesos",
         "Accesos Generales",
         {C("FACTIPPOS", "¿Facturación tipo punto de venta?"),
          C("ACTPOS800600", "¿Punto de venta para pantallas de 800 x 600?"),
          C("SOLOFAC", "¿Solo a Facturación?"),
          C("ACCGAVETA", "¿Abrir la gaveta de dinero?"),
          C("ACCARC", "¿Acceso al mantenimiento de archivos?"),
          C("ACCECON", "¿Acceso a la configuración?"),
          C("ACCEUSU", "¿Acceso al mantenimiento de usuarios?"),
          C("ACCEFOR", "¿Acceso al diseño de formatos y reportes?"),
          C("MODIFPRECIOS", "¿Modificar precios en inventario?"),
          C("MODIFCOSTOS", "¿Modificar costos en inventario?"),
          C("MODIFEXIS", "¿Modificar existencias en inventario?"),
          C("PRODEL", "¿Eliminar productos?"),
          E("VALNIVEL1", "Categoria 1:", "@s19"),
          L("VALNIVEL2", "Categoria 2:", "@s19"),
          L("VALNIVEL3", "Categoria 3:", "@s19"),
          {Kind::Spin, "ZOMMRPTDEFAULT", "Zoom de reportes:", "@n5"},
          C("ACCAJU", "¿Acceso a movimientos de inventario?"),
          C("ACCFAC", "¿Acceso a movimientos de ventas?"),
          C("ACCCXC", "¿Acceso a cuentas por cobrar?"),
          C("ACCCOM", "¿Acceso a movimientos de compras?"),
          C("ACCCXP", "¿Acceso a cuentas por pagar?"),
          C("ACCECIE", "¿Acceso a operaciones especiales?"),
          C("ACCREPORTES", "¿Acceso a reportes?"),
          C("ACCCONSULTAS", "¿Acceso a consultas?"),
          C("MUESTRATIPS", "¿Mostrar tips de las transacciones?"),
          C("BUSQUEDAS", "¿Búsquedas estándar de productos?"),
          C("ACCCONSOLIDAR", "¿Acceso a contabilizar?")}},
        {"?TabInventario",
         "Mov.&Invent.",
         "Transacciones de Inventario",
         {C("TRANINVTRASLADOS", "¿Traslados entre almacenes?"), C("TRANINVCAR", "¿Cargos al inventario?"),
          C("TRANINVDES", "¿Descargos del inventario?"), C("TRANINVCAMBIOPVP", "¿Cambio manual de precios?"),
          C("TRANINVIMPCARDES", "¿Reimprimir cargos y descargos?")}},
        {"?TabMovVentas",
         "&Mov.Ventas",
         "",
         {C("FACFACTURACION", "¿Facturación?"), C("FACPRESUPUESTO", "¿Presupuestos?"),
          C("FACPEDIDOSCLIENTE", "¿Pedidos de clientes?"), C("FACNECLI", "¿Notas de entrega a clientes?"),
          C("FACREIMPFAC", "¿Reimprimir facturas, espera y devoluciones?"),
          C("FACREIMPNE", "¿Reimprimir notas de entrega, presupuestos y pedidos?"),
          C("ACTDEVVENTAS", "¿Devoluciones de ventas?"), C("DEVVENSINFAC", "¿Devoluciones de ventas sin factura?"),
          C("ACC_DEV_NE_VEN", "¿Devoluciones de notas de entrega?")}},
        {"?TabFacturas",
         "&Facturas",
         "Opciones de Facturación",
         {C("ACTCLIENTE", "¿Indicar el cliente?"),
          E("VALCLIENTE", "Cliente:", "@s25"),
          C("ACTVENDEDOR", "¿Indicar el vendedor?"),
          E("VALVENDEDOR", "Vendedor:", "@s15"),
          C("INDICARVENDEDOR", "¿Exigir el vendedor en cada factura?"),
          C("ACTDEPOSITO", "¿Indicar el depósito?"),
          E("VALDEPOSITO", "Depósito:", "@s15"),
          C("ACTPRECIO", "¿Indicar el tipo de precio?"),
          O("VALPRECIO", "Tipo de Precio", kPrices),
          C("VERESTA", "¿Ver estadísticas de ventas?"),
          C("VERPRODUCTO", "¿Ver detalle en la información del producto?"),
          C("REIMPRIMEULT", "¿Reimprimir la última operación?"),
          C("ACTDESCTOPAR", "¿Descuentos por línea?"),
          C("ALLPVP", "¿Cambiar a cualquier precio?"),
          C("ACTDESCTOGLOBAL", "¿Descuento global?"),
          C("ACTEXISTENCIAS", "¿Advertir productos sin existencia?"),
          C("ACTCREDITO", "¿Ventas a crédito?"),
          E("VALDIASVENC", "Nro.Días:", "@n3"),
          E("CANMAXITEM", "Máximo de líneas por factura:", "@n3"),
          C("ACTESPERA", "¿Facturas en espera?"),
          C("ACTFACEXI", "¿Facturar por encima de la existencia?"),
          C("ACTIMPFAC", "¿Cambiar el impuesto en la factura?"),
          C("PRECIONE", "¿Notas de entrega sin precio?"),
          C("GIRFAC", "¿Giros desde la facturación?"),
          C("RAP_VENTAS", "¿Listas rápidas de productos en ventas?"),
          C("DSCTOIVA", "¿Descuento del impuesto?"),
          C("ADVEXISTENCIAS", "¿Advertir existencias al totalizar?"),
          C("MUESTRARESUMEN", "¿Mostrar el resumen al totalizar?"),
          C("VERPRECIOSCONIVA", "¿Ver precios con impuesto incluido?"),
          C("CAMBIARPRECIO", "¿Cambiar entre los precios 1, 2 y 3?"),
          C("ACTPVPIVA", "¿Indicar el precio con impuesto incluido?"),
          C("VENTAMENOS", "¿Vender por debajo del costo?"),
          C("VENTAMENOSPVP", "¿Vender por debajo del precio mínimo?"),
          C("CAMBIARDEPOSITO", "¿Cambiar el depósito en la línea?"),
          C("ACTAMPLIAR", "¿Ampliar la descripción de la línea?"),
          C("MODIFFEC", "¿Modificar la fecha de las transacciones?")}},
        {"?TabFacturas2",
         "Fac&turas cont...",
         "",
         {C("MAXMIN", "¿Advertir máximos y mínimos?"),
          C("PREGUNTARTOTAL", "¿Preguntar si muestra los totales?"),
          C("ACTIVARTELEFONOS", "¿Campos adicionales en el detalle?"),
          C("VENPORDET", "¿Vendedor por línea?"),
          C("FACPRE", "¿Desactivar botón de cotización?"),
          O("ACCIONPRESUPUESTO", "Al facturar un presupuesto",
            {{"Preguntar", "0"}, {"Eliminar siempre", "1"}, {"Conservar siempre", "2"}}),
          C("FACPED", "¿Desactivar botón de pedidos?"),
          C("FACESP", "¿Desactivar botón de facturas en espera?"),
          C("FACNE", "¿Desactivar botón de notas de entrega?"),
          C("FACFAC", "¿Desactivar botón de facturas?"),
          C("FACINFO", "¿Desactivar botón de información del producto?"),
          C("FACPUT", "¿Desactivar botón de modificar detalle?"),
          C("FACDEL", "¿Desactivar  botón de borrar detalle?"),
          C("FACADD", "¿Desactivar botón de saldo cliente?"),
          C("ESTADISENINFOPROD", "¿Estadísticas en la búsqueda de productos?"),
          E("NOMBRECAMPOSINO", "Título campo Si/No:", "@s19"),
          E("NOMBRECAMPO1", "Título campo 1:", "@s19"),
          E("NOMBRECAMPO2", "Título campo 2:", "@s19"),
          C("CREACLIENTE", "¿Crear clientes?"),
          C("CARGACLIRAP", "¿Carga rápida de clientes?"),
          C("ACC_TOTALCORTO_FAC", "¿Totales cortos primero?"),
          C("OBSERVACIONFAC", "¿Pedir observaciones al terminar la factura?"),
          C("VERCOSTOINFOVENT", "¿Ver el costo en la información de ventas?"),
          C("USALECTORACODIGO", "¿Usa lector de código de barras?"),
          C("ADVERTIRVENTAFACVENCIDAS", "¿Advertir facturas vencidas del cliente?"),
          C("PERMITEFACCONVENCIDAS", "¿Vender a clientes con facturas vencidas?"),
          C("AJU_VENTAS", "¿Ajustar el total a pagar?")}},
        {"?TabCargaClientes",
         "Carga de Cli&entes",
         "",
         {O("PVPCARGACLIRAP", "Precio por defecto", kPrices),
          E("PORMAXDESPAR", "% máximo de descuento parcial:", "@n6.2"),
          E("PORMAXDESGLO", "% máximo de descuento global:", "@n6.2"),
          O("CLIRAPTIPOCLIENT", "Tipo de Cliente",
            {{"Contribuyente", "Contribuyente"},
             {"Consumidor Final", "Consumidor Final"},
             {"Exportación", "Exportación"},
             {"Exento", "Exento"}}),
          C("CLIRAPPERCREDIT", "¿Permite crédito?"), E("CLIRAPMTOCREDI", "Monto de crédito:", "@n-15.2"),
          E("CLIRAPDIASCRED", "Días de crédito:", "@n4"), L("CLIRAPCODZONA", "Zona:", "@s4")}},
        {"?TabCompras",
         "Mo&v. Compras",
         "",
         {C("ACTDEVCOMPRAS", "¿Devoluciones de compras?"), C("ACC_IMP_COM", "¿Reimprimir compras?"),
          C("ACC_IMP_NE_COM", "¿Reimprimir órdenes y devoluciones de compras?"),
          C("ACC_IMP_ETIQ_COM", "¿Imprimir etiquetas desde compras?"),
          C("ACTPVPIVACOM", "¿Indicar el costo con impuesto incluido?"),
          C("DEVCOMSINFAC", "¿Devoluciones de compras sin factura?"), C("ACC_ODC_COM", "¿Órdenes de compra?"),
          C("ACTDEPOSITOCOM", "¿Indicar el depósito de compras?"), E("VALDEPOSITOCOM", "Depósito:", "@s15"),
          C("ACC_SOL_PRE_COM", "¿Solicitudes de precios a proveedores?"),
          C("USALECTORACODIGOCOMP", "¿Usa lector de código de barras?"),
          C("ESTADISENINFOPRODCOMP", "¿Estadísticas en la búsqueda de productos?"),
          C("ACC_NE_COM", "¿Recibir notas de entrega de proveedores?"),
          C("USAOBSERVACOMPRAS", "¿Observaciones en compras?"),
          C("RAP_COMPRAS", "¿Listas rápidas de productos en compras?"), C("ACC_COM", "¿Compras?"),
          C("ACC_DEV_NE_COM", "¿Devoluciones de notas de entrega de proveedores?")}},
        {"?TabBancosCaja",
         "Bancos - Ca&ja",
         "Bancos",
         {C("ACCBAN", "¿Acceso a bancos?"), C("AGREGARBAN", "¿Agregar movimientos bancarios?"),
          C("MODIFICARBAN", "¿Modificar movimientos bancarios?"), C("ELIMINARBAN", "¿Eliminar movimientos bancarios?"),
          C("ANULARBAN", "¿Anular cheques?"), C("ACCCAJA", "¿Acceso a caja?"),
          C("ELIMINACAJA", "¿Eliminar depósitos de caja?"), C("GENERADEP", "¿Generar depósitos desde caja?"),
          C("ACTMOVCAJA", "¿Mantenimiento de movimientos de caja?"),
          C("ACTMOVCAJAFAC", "¿Movimientos de caja desde facturación?"),
          C("ACTUALIZACAJA", "¿Activar como cajero ventas-cobros?"), C("VERCIERREDIARIO", "¿Ver el cierre diario?"),
          C("CAMBIAFECCIERRED", "¿Cambiar la fecha del cierre diario?")}},
        {"?TabCxC",
         "C&xC",
         "Cuentas por Cobrar",
         {C("ACTFACCXC", "¿Facturas (solo montos)?"), C("ACTNDCXC", "¿Notas de débito?"),
          C("ACTNCCXC", "¿Notas de crédito?"), C("ACTPAGCXC", "¿Pagos y abonos?"), C("ACTGIRCXC", "¿Giros?"),
          C("ACTIMPCXC", "¿Imprimir?"), E("VALCOBRADOR", "Cobrador:", "@s15"),
          C("MODIFICAVCTOCXC", "¿Modificar el vencimiento de facturas?"),
          C("MODIFDESCXC", "¿Modificar descripciones de documentos?")}},
        {"?TabCxP",
         "Cx&P",
         "Cuentas por Pagar",
         {C("ACTFACCXP", "¿Facturas (solo montos)?"), C("USAFINANCIAMCXP", "¿Financiamiento?"),
          C("ACTNDCXP", "¿Notas de débito?"), C("ACTNCCXP", "¿Notas de crédito?"), C("ACTPAGCXP", "¿Pagos y abonos?"),
          C("ACTGIRCXP", "¿Giros?"), C("ACTIMPCXP", "¿Imprimir?"),
          C("MODIFICAVCTOCXP", "¿Modificar el vencimiento de facturas?"),
          C("MODIFDESCXP", "¿Modificar descripciones de documentos?")}},
        {"?TabSMS",
         "SMS",
         "",
         {C("ACC_SMS", "¿Enviar mensajes de texto con la cuenta de la empresa?"),
          C("PERSONALES_SMS", "¿Enviar mensajes de texto con una cuenta personal?"),
          E("USUARIO_SMS", "Usuario SMS:", "@s32"),
          {Kind::Secret, "CLAVE_SMS", "Clave SMS:", "@s32"}}},
        {"?TabServicios",
         "Servicios Medicos",
         "",
         {O("PUBLICOPRIV", "Tipo de acceso a historia",
            {{"Basico", "Basico"}, {"Intermedio", "Intermedio"}, {"Especialista", "Especialista"}}),
          C("SERCITAS", "¿Acceso a citas?"), C("SERHISTORIAS", "¿Acceso a historias clínicas?"),
          O("TIPODECITA", "Tipo de cita", {{"Citas 1", "1"}, {"Citas 2", "2"}}),
          O("VERHISTORIAS", "Tipo de vista de historia",
            {{"Todas las especialidades", "0"}, {"Especialidad usuario", "1"}}),
          C("ACCMODULOESPEC", "¿Acceso al módulo de especialistas?"), L("ESPECIALIDAD_ME", "Especialidad:", "@s40")}},
    };
    return tabs;
}

// ------------------------------------------------------------ the rules

// Rights that depend on another: cleared when it is switched off (SOLOFAC:
// on). `accepted` when the switch's own check box is accepted, `opened` when
// the form opens on a stored record; every one of them again at the save.
struct Clearing {
    // The rule fires when the flag is 1 if whenOn is true, and when it is not 1 if whenOn is
    // false. Accepted and opened choose the early moments only; a rule with both false waits for
    // the save, so until then a switch turned off and on again gives back the old dependent
    // values.
    const char* flag;
    bool whenOn;
    bool accepted;
    bool opened;
    std::vector<const char*> fields;
};

// The order of the rules matters, because at the save they run once, from top to bottom, and a
// rule may clear the flag of a later one. With ACCARC off, its rule clears ACCECON, and the
// ACCECON rule that follows then finds it off. With SOLOFAC on, ACCAJU is cleared first, so the
// later ACCAJU rule also removes TRANINVCAR and the other inventory rights. A rule placed above
// the one that clears its flag would miss that.
const std::vector<Clearing>& clearings() {
    static const std::vector<Clearing> rules = {
        {"SOLOFAC", true, true, true, {"ACCEUSU",       "ACCECON",      "ACCEFOR",       "ACCECIE",
                                       "ACCARC",        "ACCFAC",       "ACCCXC",        "ACCCOM",
                                       "ACCCXP",        "ACCBAN",       "ACCAJU",        "MODIFPRECIOS",
                                       "MODIFCOSTOS",   "MODIFEXIS",    "PRODEL",        "ACCTWIND",
                                       "ACTDEVCOMPRAS", "ACCREPORTES",  "ACCCONSULTAS",  "ACCCONSOLIDAR",
                                       "AGREGARBAN",    "MODIFICARBAN", "ELIMINARBAN",   "ANULARBAN",
                                       "DEVCOMSINFAC",  "ACTDEVVENTAS", "DEVVENSINFAC",  "ACTFACCXC",
                                       "ACTNDCXC",      "ACTNCCXC",     "ACTPAGCXC",     "ACTGIRCXC",
                                       "ACTIMPCXC",     "ACTFACCXP",    "ACTNDCXP",      "ACTNCCXP",
                                       "ACTPAGCXP",     "ACTGIRCXP",    "ACTIMPCXP",     "VALNIVEL1",
                                       "VALNIVEL2",     "VALNIVEL3",    "VALDEPOSITOCOM"}},
        {"ACCARC",
         false,
         true,
         true,
         {"ACCEUSU", "ACCECON", "ACCEFOR", "MODIFPRECIOS", "MODIFCOSTOS", "MODIFEXIS", "PRODEL", "VALNIVEL1",
          "VALNIVEL2", "VALNIVEL3"}},
        {"ACCECON", false, true, true, {"ACCEUSU", "ACCEFOR"}},
        {"ACCCXC",
         false,
         true,
         true,
         {"ACTFACCXC", "ACTNDCXC", "ACTNCCXC", "ACTADECXC", "ACTPAGCXC", "ACTGIRCXC", "ACTIMPCXC", "VALCOBRADOR"}},
        {"ACCCXP",
         false,
         true,
         true,
         {"ACTFACCXP", "ACTNDCXP", "ACTNCCXP", "ACTADECXP", "ACTPAGCXP", "ACTGIRCXP", "ACTIMPCXP"}},
        {"ACTDEVVENTAS", false, true, false, {"DEVVENSINFAC", "DEVVENMAS"}},
        {"ACTDEVCOMPRAS", false, true, false, {"DEVCOMSINFAC", "DEVCOMMAS"}},
        {"ACTVENDEDOR", false, true, false, {"INDICARVENDEDOR"}},
        {"CREACLIENTE", false, false, false, {"CARGACLIRAP", "PVPCARGACLIRAP", "PORMAXDESPAR", "PORMAXDESGLO"}},
        {"CARGACLIRAP", false, false, false, {"PVPCARGACLIRAP", "PORMAXDESPAR", "PORMAXDESGLO"}},
        {"ACCCAJA", false, false, false, {"ELIMINACAJA", "GENERADEP", "ACTMOVCAJA", "ACTMOVCAJAFAC"}},
        {"ACCAJU",
         false,
         false,
         false,
         {"TRANINVTRASLADOS", "TRANINVCAR", "TRANINVDES", "TRANINVCAMBIOPVP", "TRANINVIMPCARDES"}},
        {"CAMBIARPRECIO", false, false, false, {"ALLPVP"}},
        {"ACTIVARTELEFONOS", false, false, false, {"NOMBRECAMPOSINO", "NOMBRECAMPO1", "NOMBRECAMPO2"}},
        {"PERSONALES_SMS", false, false, false, {"USUARIO_SMS", "CLAVE_SMS"}},
        {"FACTIPPOS", false, false, false, {"ACTPOS800600"}},
    };
    return rules;
}

// What an invoicing-only user keeps of the "&Accesos" tab.
const std::vector<std::string> kKeptByInvoicingOnly = {"FACTIPPOS",   "ACTPOS800600", "SOLOFAC",      "ACCGAVETA",
                                                       "MUESTRATIPS", "BUSQUEDAS",    "ACCCONSOLIDAR"};

// Defaults looked up in their master file: an unknown value opens its list.
struct LookupDef {
    // Ties a field of the user to its master file: key is the index searched, masterField the
    // column compared and later copied back, and list the window to choose from. The list receives
    // the present value and must leave the chosen record in the file's buffer, since runList reads
    // the code from there.
    const char* field;
    const core::FileHandle* file;
    const char* masterField;
    int key;
    int (*list)(const std::string&);
};

// UserForm keeps pointers to these entries in lookupButton, which is sound because the vector is
// static and never changes after it is built. VALNIVEL1 is listed although its tab item is a plain
// entry without a "..." button; its list opens with F2 or from an unknown value.
const std::vector<LookupDef>& lookups() {
    static const std::vector<LookupDef> l = {
        {"VALNIVEL1", &core::DEPARTML, "CODIGO", core::DEPARTML_Buffer::KEYDEP01, &SelecDepartamentos},
        {"VALNIVEL2", &core::GRUPOS, "GRUPOINV", core::GRUPOS_Buffer::KEYGRU01, &SelecGrupos},
        {"VALNIVEL3", &core::LINEAS, "LINEAINV", core::LINEAS_Buffer::KEYLIN01, &SelecLineas},
        {"CLIRAPCODZONA", &core::ZONAS, "CODZON", core::ZONAS_Buffer::KEYZON01, &Zonas_SER_Brw},
        {"ESPECIALIDAD_ME", &core::SERESPECIALIDAD, "ESPECIALIDAD_ME", core::SERESPECIALIDAD_Buffer::KEYSESP01,
         &Seleccionar_Espec_Brw},
    };
    return l;
}

// Fixed values that must name a record of a master file: checked when the
// permission that would let the user choose is off (or, with no such
// permission, when a value is given).
struct FixedDef {
    const char* field;
    const char* permission;  // nullptr: checked whenever not empty
    const core::FileHandle* file;
    const char* masterField;
    int key;
    // Start of the message; checkFixed appends the file's own error text to it.
    const char* error;
};

// VALCOBRADOR is the one without a permission: the collector is optional, so an empty value
// passes, while the other four are looked up even when empty if their permission is off.
const std::vector<FixedDef>& fixedValues() {
    static const std::vector<FixedDef> f = {
        {"VALCLIENTE", "ACTCLIENTE", &core::PROCLIML, "CODIGO", core::PROCLIML_Buffer::KEYPRO01,
         "Leyendo cliente . Error :"},
        {"VALVENDEDOR", "ACTVENDEDOR", &core::VENDEDORES, "CODVEN", core::VENDEDORES_Buffer::KEYVEN01,
         "Leyendo vendedor . Error :"},
        {"VALCOBRADOR", nullptr, &core::VENDEDORES, "CODVEN", core::VENDEDORES_Buffer::KEYVEN01,
         "Leyendo cobrador . Error :"},
        {"VALDEPOSITO", "ACTDEPOSITO", &core::ALMACEN, "CODIGO", core::ALMACEN_Buffer::KEYALM01,
         "Leyendo deposito . Error :"},
        {"VALDEPOSITOCOM", "ACTDEPOSITOCOM", &core::ALMACEN, "CODIGO", core::ALMACEN_Buffer::KEYALM01,
         "Leyendo deposito . Error :"},
    };
    return f;
}

// Reads a right by name, which lets the tables drive the rules. The callers that decide visibility
// and clearing compare the result with 1, so another value counts as off there.
std::int64_t flag(const char* field) { return SEC.units(SEC.requireField(field)); }
std::string textOf(const char* field) { return std::string(rt::clip(SEC.text(SEC.requireField(field)))); }
// Counts characters, not bytes, after clipping: "añe" is 3 and too short, although it takes 4
// bytes in UTF-8. An empty text is short as well.
bool shortText(std::string_view s) { return rt::utf8Length(rt::clip(s)) < 4; }

// Reads the master record whose `field` holds `value`.
bool findIn(const core::FileHandle& file, const char* field, int key, const std::string& value) {
    // The search works through the file's shared buffer: the key fields are set in it and the
    // fetch fills it. Whatever record was there is lost, and on success the found record stays,
    // which zoneNameOf relies on. The record type has to be set before the fetch, since for this
    // file the code alone does not limit the search to customers.
    data::Record& r = file.buffer();
    if (&file == &core::PROCLIML) r.setInteger(r.requireField("TIPREG"), 1);  // customers only
    r.setText(r.requireField(field), value);
    return file.access().TryFetch(key) == data::Level::Benign;
}

// ------------------------------------------------------------ the form

class UserForm : public ui::FormWindow {
public:
    // Text typed in the window, kept outside the record. An empty clave or respuesta at the save
    // means that nothing new was typed, so the stored hash stays as it is. The claveSms text goes
    // into the record through sealedOrKept, and zoneName is only displayed.
    std::string clave, respuesta, claveSms, zoneName;
    // Control numbers of the user's own fields, kept so that the handlers can compare them with
    // Field() and send the focus back to them.
    int code, name, pass, question, answer;
    // Tab name to control number, filled by the constructor and used by showTab.
    std::map<std::string, int> tabControl;
    std::map<std::string, std::vector<int>> controlsOf;  // field: its prompt, entry, button
    std::map<int, std::string> fieldAt;                  // control: the field it edits
    // Only the "..." buttons are here; the entries beside them are found through fieldAt, and F2
    // uses that map too.
    std::map<int, const LookupDef*> lookupButton;
    // Fields of the "&Accesos" tab in table order. ShowFromValues hides them together for an
    // invoicing-only user, apart from the kept ones.
    std::vector<std::string> accessFields;
    // Kept apart from controlsOf because an invoicing-only user loses this button alone, while the
    // prompt and the entry stay.
    int specialityButton = 0;
    int zoom = 0;

    // Everything is created here, before Init reads the record, so no value can be consulted yet.
    // The searches by name after the loop need the controls to exist, and the two buttons come
    // last because they stand outside the sheet.
    UserForm() : FormWindow("Usuarios_Frm", core::SECUSUML.access(), &core::SECUSUML.relate()) {
        ui::Window& w = window;
        w.props().title = "Datos del Usuario";
        HistoryKey = ui::key::ctrl('H');
        const int sheet = w.sheet("?Sheet");
        for (const Tab& t : formTabs()) {
            const int tab = w.tab(t.name, t.caption, sheet);
            tabControl[t.name] = tab;
            // Done before the heading and the items, so the hand-made fields come first on their
            // tab.
            if (std::string_view(t.name) == "?TabGeneral") general(tab);
            if (*t.heading) w.string(std::string(t.name) + ":Heading", tab).text(t.heading);
            for (const Item& it : t.items) {
                add(it, tab);
                if (std::string_view(t.name) == "?TabAccesos") accessFields.emplace_back(it.field);
            }
        }
        specialityButton = w.find("?Lookup:ESPECIALIDAD_ME");
        zoom = w.find("?SEC:ZOMMRPTDEFAULT");
        // Without this alert the F2 branch of TakeAlertKey would not be reached from these three
        // entries.
        for (const char* f : {"VALNIVEL1", "VALNIVEL2", "VALNIVEL3"})
            w.ref(w.find(std::string("?SEC:") + f)).alert(ui::key::F2);
        OkControl = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar").image("cancel.ico");
    }

    void PrimeFields() override {
        // ACCTWIND has no control in this form, so this value stays unless the SOLOFAC rule clears
        // it.
        SEC.ACCTWIND = 1;
        SEC.ZOMMRPTDEFAULT = 75;
    }

    int Init() override {
        // The base must have prepared the record and the window before the values are read or
        // corrected below; if it fails, its result is passed on and nothing else is touched.
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // The option offers just 1 and 2, so another stored value would leave no button chosen.
        // This and the zoom below are corrected in memory and reach the file only with a save.
        if (SEC.TIPODECITA != 1 && SEC.TIPODECITA != 2) SEC.TIPODECITA = 1;
        if (SEC.ZOMMRPTDEFAULT == 0) SEC.ZOMMRPTDEFAULT = 75;
        if (Request != ui::InsertRecord) {
            // The code of an existing user cannot be edited: it is the key of the record, and
            // ensureCashBox uses it for the cash box as well.
            window.disable(code);
            // Viewing and deleting show the rights exactly as stored, so the rules are applied on
            // a change only.
            if (Request == ui::ChangeRecord)
                for (const Clearing& c : clearings())
                    if (c.opened) clear(c);
        }
        // The name has to be read before the window is refreshed, as it comes from another file
        // and not from SEC.
        zoneName = zoneNameOf(textOf("CLIRAPCODZONA"));
        ShowFromValues();
        Reset(true);
        // The code is disabled on a change, so the focus starts at the first field that can be
        // typed in.
        if (Request == ui::ChangeRecord) Select(name);
        return rc;
    }

    // Checks the earlier fields when the focus arrives at a later one. A refusal moves the focus,
    // which brings another selection event; the mark left by refuse() lets that one through. On an
    // insert with a short code and no name, selecting the password complains about the name and
    // goes there, and without the mark the name would at once complain about the code. The
    // exchange empties the mark whether it matches or not, so it serves one event.
    int TakeSelected() override {
        // The focus a refusal gave asks nothing more.
        if (std::exchange(refocused_, 0) == Field()) return FormWindow::TakeSelected();
        if (Field() == name && Request == ui::InsertRecord) {
            if (rt::clip(SEC.CODUSER.get()).empty()) return refuse("No ha indicado el Usuario", code);
            if (shortText(SEC.CODUSER.get())) return refuse(kShortCode, code);
        }
        // The name is asked for before the code here, and on a change too, since the name can be
        // emptied then.
        if (Field() == pass) {
            if (rt::clip(SEC.DESCRIP.get()).empty()) return refuse(kNoName, name);
            if (shortText(SEC.CODUSER.get())) return refuse(kShortCode, code);
        }
        // An answer without its question would be useless, so the question has to be filled first.
        if (Field() == answer && rt::clip(SEC.ACCPRE.get()).empty()) return refuse(kNoQuestion, question);
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        // Nothing may be changed while viewing or deleting, so the rules and checks are left out
        // and the base handles the event.
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeAccepted();
        const int f = Field();
        if (!AcceptingAll()) {
            // The final checks of the accept button say these in their own order.
            if (f == code && shortText(SEC.CODUSER.get())) return refuse(kShortCode, code);
            // An empty password passes here. On a change it means that the old one is kept, and on
            // an insert the save refuses it.
            if (f == pass && !clave.empty() && shortText(clave)) return refuse(kShortPassword, pass);
            if (f == answer && Request == ui::InsertRecord && rt::clip(respuesta).empty())
                return refuse(kNoAnswer, answer);
        }
        // The button edits no field, so it is handled before the search in fieldAt, which does not
        // contain it. The result of the list does not matter: if it was cancelled, the field
        // simply keeps its value.
        if (auto b = lookupButton.find(f); b != lookupButton.end()) {
            runList(*b->second);
            return ui::level::Notify;
        }
        if (auto it = fieldAt.find(f); it != fieldAt.end()) {
            const std::string& field = it->second;
            // Clearing comes before the checks and the display, so both see the rights as they now
            // stand. Only rules whose flag is this very field run: ticking SOLOFAC clears
            // ACTDEVVENTAS, but the rule of ACTDEVVENTAS itself waits until the save.
            for (const Clearing& c : clearings())
                if (c.accepted && field == c.flag) clear(c);
            // Each check returns at once on a refusal, leaving the focus on the field and the
            // visible controls as they were.
            if (int rc = checkFixed(field); rc != ui::level::Benign) return rc;
            if (int rc = checkLookup(field); rc != ui::level::Benign) return rc;
            if (f == zoom) {
                // Repeats the 1 to 400 range of the spin control for values that reach the field
                // another way. For example, 0 or 401 changes the font colour and holds the focus,
                // and 100 restores the normal colour.
                const bool valid = SEC.ZOMMRPTDEFAULT >= 1 && SEC.ZOMMRPTDEFAULT <= 400;
                window.control(zoom).fontColor = valid ? ui::NoColor : 0x0000FF;
                if (!valid) {
                    Select(zoom);
                    return ui::level::Notify;
                }
            }
            ShowFromValues();
        }
        return FormWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        // The code is the first field, so there is nothing to go back to and Shift+Tab leaves the
        // form.
        if (Field() == code && KeyCode() == ui::key::SHIFT_TAB) {
            PostClose();  // as cancelled, asking first when something was typed
            return ui::level::Notify;
        }
        const bool back = KeyCode() == ui::key::ESC || KeyCode() == ui::key::SHIFT_TAB;
        if (Field() == name && back && Request != ui::InsertRecord) {
            PostClose();  // the code stays as it is: back from the name leaves as from the code
            return ui::level::Notify;
        }
        // Reached from the name on an insert only, since the branch above has already closed the
        // form for other requests. From the password it applies to any request, because the name
        // before it can always be reached.
        if ((Field() == name || Field() == pass) && back) {
            window.moveOn(-1);  // back a field, as Up goes
            return ui::level::Notify;
        }
        // The focused control gives the field, and the field gives its list. A field without a
        // list falls through to the base, so F2 is not swallowed there.
        if (KeyCode() == ui::key::F2)
            if (auto it = fieldAt.find(Field()); it != fieldAt.end())
                for (const LookupDef& l : lookups())
                    if (it->second == l.field) {
                        runList(l);
                        return ui::level::Notify;
                    }
        return FormWindow::TakeAlertKey();
    }

    int TakeCompleted() override {
        // A deletion or a view has nothing to check or hash, so it goes straight to the base.
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
        // Puts the controls through acceptance once more, which catches fields the user never
        // visited. During this pass TakeAccepted withholds its own messages about code, password
        // and answer, because the checks below give them in order.
        if (!AcceptAll()) return ui::level::Notify;
        const bool inserting = Request == ui::InsertRecord;
        if (shortText(SEC.CODUSER.get())) return refuse(kShortCode, code);
        // On a change an empty password is allowed and "abc" is refused; on an insert both are
        // refused.
        if ((inserting || !clave.empty()) && shortText(clave)) return refuse(kShortPassword, pass);
        if (rt::clip(SEC.DESCRIP.get()).empty()) return refuse(kNoName, name);
        // A password that expires needs a period of at least one day. With VENCE off the days are
        // not looked at.
        if (SEC.VENCE == 1 && SEC.DIASVENCE == 0)
            return refuse("Días de vencimiento no puede ser cero (0).", window.find("?SEC:DIASVENCE"));
        if (rt::clip(SEC.ACCPRE.get()).empty()) return refuse(kNoQuestion, question);
        if (inserting && rt::clip(respuesta).empty()) return refuse(kNoAnswer, answer);

        // The start of the validity moves to today at each save with expiry on, even when the
        // password itself was not changed.
        if (SEC.VENCE == 1) SEC.FECCLAVE = rt::today();
        SEC.CONTADORVENCE = 0;  // saving a user starts his password's validity again
        // All rules run here, whatever their accepted and opened marks say. This has to follow the
        // checks, so that a refused save leaves the rights as typed, and come before the write, so
        // that no dependent right is stored without its switch. It also precedes the SMS password
        // below, which the PERSONALES_SMS rule may have emptied.
        for (const Clearing& c : clearings()) clear(c);
        // The record receives the hash, never the typed text. Hashing an empty clave would replace
        // the user's password on a change where only rights were edited, hence the condition; the
        // secret answer is treated the same way.
        if (!clave.empty()) SEC.CLAVE = UserPasswordHash(clave);
        if (!rt::clip(respuesta).empty()) SEC.ACCRES = SecretAnswerHash(respuesta);
        // With a personal account off, the clearing above has already emptied the stored field, so
        // it must not be filled again.
        if (SEC.PERSONALES_SMS == 1) SEC.CLAVE_SMS = sealedOrKept(claveSms, SEC.CLAVE_SMS.get());
        const int rc = FormWindow::TakeCompleted();
        // The base's return value does not tell whether the record was written; Response does.
        // Without this test a failed save would still alter the session's rights or create a cash
        // box.
        if (Response != ui::RequestCompleted) return rc;

        // Rights are held in globals while the program runs, so a user who edits his own record
        // would otherwise keep the old ones. CAMBIAFECCIERRED is copied separately into DCT.
        if (!rt::clip(GLO.CODUSER.str()).empty() && rt::clip(SEC.CODUSER.get()) == rt::clip(GLO.CODUSER.str())) {
            CopyUserRights();
            DCT.CAMBIAFECCIERRED = SEC.CAMBIAFECCIERRED;
        }
        // Comes after the save, so a cash box is not made for a user who was not stored.
        if (SEC.ACTUALIZACAJA == 1) ensureCashBox();
        return rc;
    }

private:
    // The user's own fields, on the first tab.
    void general(int tab) {
        ui::Window& w = window;
        w.prompt("?Prompt:CODUSER", "&Usuario:", tab);
        // The entry is bound to the record directly, unlike the password and the answer further
        // down.
        code = w.entry("?SEC:CODUSER", "@s10", tab).use(ui::bindField(SEC, Users::CODUSER)).alert(ui::key::SHIFT_TAB);
        BindField(code, Users::CODUSER);
        w.prompt("?Prompt:DESCRIP", "&Nombre:", tab);
        name = w.entry("?SEC:DESCRIP", "@s60", tab)
                   .use(ui::bindField(SEC, Users::DESCRIP))
                   .tip("Nombre del usuario.")
                   .alert(ui::key::ESC)
                   .alert(ui::key::SHIFT_TAB);
        BindField(name, Users::DESCRIP);
        w.prompt("?Prompt:CLAVE", "&Clave:", tab);
        // Bound to the member and not to SEC.CLAVE, so the stored hash is neither shown nor
        // overwritten while typing. Escape is alerted here to step back to the name instead of
        // closing the form.
        pass = w.entry("?LOC:CLAVE", kPasswordPicture, tab).use(bindPassword(clave)).masked().alert(ui::key::ESC);
        // These two go through add() so that they are registered in controlsOf and fieldAt like
        // the table's fields; DIASVENCE can then be shown or hidden by VENCE.
        add({Kind::Check, "VENCE", "¿Caduca la Clave? :"}, tab);
        add({Kind::Entry, "DIASVENCE", "Renovar cada :", "@n2"}, tab);
        // Added to the field's controls so that the word disappears together with the number it
        // belongs to.
        controlsOf["DIASVENCE"].push_back(w.string("?Dias", tab).text("Días"));
        w.prompt("?Prompt:ACCPRE", "Pregunta &secreta:", tab);
        question = w.entry("?SEC:ACCPRE", "@s60", tab).use(ui::bindField(SEC, Users::ACCPRE));
        BindField(question, Users::ACCPRE);
        w.prompt("?Prompt:RESPUESTA", "Respuesta a la &pregunta:", tab);
        answer = w.entry("?LOC:RESPUESTA", "@s60", tab).use(respuesta, 60);
    }

    void add(const Item& it, int tab) {
        ui::Window& w = window;
        const std::string f = it.field;
        const int no = SEC.requireField(f);
        // A reference into a std::map stays valid when other entries are added, so it can be held
        // until the end of the function.
        std::vector<int>& ids = controlsOf[f];
        const std::string n = "?SEC:" + f;
        // A check box and an option carry their caption themselves; a separate prompt would repeat
        // it.
        if (it.kind != Kind::Check && it.kind != Kind::Option) ids.push_back(w.prompt("?Prompt:" + f, it.caption, tab));
        int id = 0;
        switch (it.kind) {
        case Kind::Check: id = w.check(n, it.caption, tab).use(ui::bindField(SEC, no)); break;
        case Kind::Entry:
        case Kind::Lookup: id = w.entry(n, it.picture, tab).use(ui::bindField(SEC, no)); break;
        case Kind::Spin: id = w.spin(n, it.picture, tab).range(1, 400).use(ui::bindField(SEC, no)); break;
        // Named "?LOC:" and bound to claveSms, so the sealed value in the record is not what the
        // user sees or edits.
        case Kind::Secret: id = w.entry("?LOC:" + f, it.picture, tab).use(claveSms, 32).masked(); break;
        case Kind::Option:
            id = w.option(n, it.caption, tab).use(ui::bindField(SEC, no));
            // The buttons are children of the option and are numbered from 1: the price "Libre" is
            // "?SEC:VALPRECIO:1" although it stores "0".
            for (std::size_t i = 0; i < it.radios.size(); ++i)
                w.radio(n + ":" + std::to_string(i + 1), it.radios[i].caption, id).value(it.radios[i].value);
            break;
        }
        ids.push_back(id);
        // This entry makes the control take part in the rules, checks and redisplay of
        // TakeAccepted. Buttons and prompts are left out, as they hold no value.
        fieldAt[id] = f;
        if (it.kind == Kind::Lookup) {
            const int b = w.button("?Lookup:" + f, "...", tab);
            ids.push_back(b);
            // Without a matching entry in lookups() the button would be drawn but TakeAccepted
            // would not recognise it.
            for (const LookupDef& l : lookups())
                if (f == l.field) lookupButton[b] = &l;
        }
        // The zone's name belongs to the same field, so it is hidden and shown with the code.
        if (f == "CLIRAPCODZONA") ids.push_back(w.string("?ZON:NOMBRE", tab).use(zoneName, 60));
    }

    void clear(const Clearing& c) {
        // Leaves when the flag is not in the state the rule waits for. For ACCARC, whenOn is
        // false: a value of 1 gives true != false and returns, while 0 gives false != false and
        // goes on to clear. For SOLOFAC it is the reverse.
        if ((flag(c.flag) == 1) != c.whenOn) return;
        for (const char* f : c.fields) clearField(SEC, f);
        // The typed text lives outside the record, so clearField does not reach it, and it would
        // be stored if the account were switched on again.
        if (std::string_view(c.flag) == "PERSONALES_SMS") claveSms.clear();
        if (std::string_view(c.flag) == "SOLOFAC") {
            // The fixed purchase warehouse has just been emptied; with the permission on,
            // checkFixed does not look for a warehouse with an empty code. Invoicing is switched
            // on because it is the work such a user is left with.
            SEC.ACTDEPOSITOCOM = 1;
            SEC.FACFACTURACION = 1;
        }
    }

    // What the rights show and hide keeps its room, so ticking one moves no
    // other right and no tab under the pointer.
    void show(const char* field, bool visible) {
        // The list holds the prompt, the entry and whatever button or text belongs to the field,
        // so they appear and vanish together. A field without controls gives an empty list and
        // nothing happens.
        for (int id : controlsOf[field]) {
            ui::keepPlace(window, id);
            window.setVisible(id, visible);
        }
    }
    void showTab(const char* tab, bool visible, bool mayShow = true) {
        // A tab that cannot appear at all in this installation keeps no room, as with the SMS tab
        // when DCT.ACT_MSN is not 1.
        if (mayShow) ui::keepPlace(window, tabControl[tab]);
        window.setVisible(tabControl[tab], visible);
    }

    // Every dependent control and tab shown or hidden from the values.
    void ShowFromValues() {
        // Only visibility changes here, never a value, so it can be repeated after each accepted
        // field. The general pass over the access tab comes first and the narrower conditions
        // follow, since the last call for a control decides.
        const bool solo = flag("SOLOFAC") == 1;
        for (const std::string& f : accessFields) {
            bool kept = false;
            for (const std::string& k : kKeptByInvoicingOnly) kept = kept || k == f;
            if (!kept) show(f.c_str(), !solo);
        }
        // With ACCARC off the rights over files are hidden whatever they hold. ACCEUSU and ACCEFOR
        // need both ACCARC and ACCECON, so a stored ACCECON of 1 does not show them while ACCARC
        // is 0.
        const bool files = !solo && flag("ACCARC") == 1;
        for (const char* f :
             {"ACCECON", "MODIFPRECIOS", "MODIFCOSTOS", "MODIFEXIS", "PRODEL", "VALNIVEL1", "VALNIVEL2", "VALNIVEL3"})
            show(f, files);
        show("ACCEUSU", files && flag("ACCECON") == 1);
        show("ACCEFOR", files && flag("ACCECON") == 1);
        show("ACTPOS800600", flag("FACTIPPOS") == 1);
        show("DIASVENCE", flag("VENCE") == 1);

        const bool sales = !solo && flag("ACCFAC") == 1;
        showTab("?TabInventario", !solo && flag("ACCAJU") == 1);
        showTab("?TabMovVentas", sales);
        // An invoicing-only user has ACCFAC cleared by the SOLOFAC rule, so sales is false for
        // him; the separate test of solo keeps his two invoice tabs open.
        showTab("?TabFacturas", solo || (sales && flag("FACFACTURACION") == 1));
        showTab("?TabFacturas2", solo || (sales && flag("FACFACTURACION") == 1));
        showTab("?TabCompras", !solo && flag("ACCCOM") == 1);
        showTab("?TabBancosCaja", !solo);
        showTab("?TabCxC", !solo && flag("ACCCXC") == 1);
        showTab("?TabCxP", !solo && flag("ACCCXP") == 1);
        showTab("?TabSMS", !solo && DCT.ACT_MSN == 1, DCT.ACT_MSN == 1);
        show("ACTDEVVENTAS", !solo);
        if (specialityButton) {
            ui::keepPlace(window, specialityButton);
            window.setVisible(specialityButton, !solo);
        }

        // A fixed value matters only when the user may not choose, so it shows while the
        // permission is off, and INDICARVENDEDOR shows in the opposite case. The days of credit go
        // the other way, as they need credit sales to be allowed.
        show("VALVENDEDOR", flag("ACTVENDEDOR") != 1);
        show("INDICARVENDEDOR", flag("ACTVENDEDOR") == 1);
        show("VALDEPOSITO", flag("ACTDEPOSITO") != 1);
        show("VALPRECIO", flag("ACTPRECIO") != 1);
        show("VALDEPOSITOCOM", flag("ACTDEPOSITOCOM") != 1);
        show("VALDIASVENC", flag("ACTCREDITO") == 1);
        show("ALLPVP", flag("CAMBIARPRECIO") == 1);
        for (const char* f : {"NOMBRECAMPOSINO", "NOMBRECAMPO1", "NOMBRECAMPO2"})
            show(f, flag("ACTIVARTELEFONOS") == 1);
        show("CARGACLIRAP", flag("CREACLIENTE") == 1);
        // Both switches are tested because CARGACLIRAP may still hold 1 after CREACLIENTE was
        // switched off; that rule clears it only at the save.
        const bool quick = flag("CREACLIENTE") == 1 && flag("CARGACLIRAP") == 1;
        for (const char* f : {"PVPCARGACLIRAP", "PORMAXDESPAR", "PORMAXDESGLO"}) show(f, quick);
        for (const char* f : {"ELIMINACAJA", "GENERADEP", "ACTMOVCAJA", "ACTMOVCAJAFAC"}) show(f, flag("ACCCAJA") == 1);
        show("USUARIO_SMS", flag("PERSONALES_SMS") == 1);
        show("CLAVE_SMS", flag("PERSONALES_SMS") == 1);
        show("TIPODECITA", flag("SERCITAS") == 1);
        show("VERHISTORIAS", flag("SERHISTORIAS") == 1);
        show("PUBLICOPRIV", flag("SERHISTORIAS") == 1);
    }

    int checkFixed(const std::string& field) {
        for (const FixedDef& d : fixedValues()) {
            if (field != d.field) continue;
            const std::string value = textOf(d.field);
            // With a permission, the check is skipped when it is on; without one, it is skipped
            // when the value is empty. So ACTVENDEDOR at 1 accepts whatever VALVENDEDOR holds, and
            // at 0 the seller must exist.
            if (d.permission ? flag(d.permission) != 0 : value.empty()) return ui::level::Benign;
            if (findIn(*d.file, d.masterField, d.key, value)) return ui::level::Benign;
            // The error text belongs to the fetch that just failed, so it has to be read before
            // the file is used again.
            ui::ShowError(d.error + d.file->access().File().errorText());
            Select(window.find("?SEC:" + field));
            return ui::level::Notify;
        }
        return ui::level::Benign;
    }

    int checkLookup(const std::string& field) {
        for (const LookupDef& l : lookups()) {
            if (field != l.field) continue;
            const std::string value = textOf(l.field);
            // An empty value is allowed, as these defaults are optional. The zone name is
            // refreshed even then, so that it goes blank along with its code.
            if (value.empty() || findIn(*l.file, l.masterField, l.key, value)) {
                if (field == "CLIRAPCODZONA") zoneName = zoneNameOf(value);
                return ui::level::Benign;
            }
            // An unknown code opens the list in place of an error message. A choice replaces the
            // code and counts as valid; a cancel keeps the wrong code and returns the focus to it.
            if (runList(l)) return ui::level::Benign;
            Select(window.find("?SEC:" + field));
            return ui::level::Notify;
        }
        return ui::level::Benign;
    }

    // The default's list; a chosen record's code replaces the value.
    bool runList(const LookupDef& l) {
        // Copied before the list opens, and passed to it as its starting value. On a cancel the
        // function returns before touching the field.
        const std::string current = textOf(l.field);
        if (Lookup([&] { return l.list(current); }) != ui::RequestCompleted) return false;
        data::Record& r = l.file->buffer();
        // Takes the code from the buffer as the list left it. This must come before zoneNameOf,
        // which reads the new value back from SEC and searches the same file again.
        SEC.setText(SEC.requireField(l.field), r.text(r.requireField(l.masterField)));
        if (std::string_view(l.field) == "CLIRAPCODZONA") zoneName = zoneNameOf(textOf(l.field));
        Reset();
        return true;
    }

    static std::string zoneNameOf(const std::string& zone) {
        // The order of the test spares a search for an empty code. An unknown zone gives an empty
        // name, so an old one does not stay on screen.
        if (zone.empty() || !findIn(core::ZONAS, "CODZON", core::ZONAS_Buffer::KEYZON01, zone)) return {};
        return std::string(rt::clip(core::ZON.NOMBRE.get()));
    }

    // A cashier's sales and collections go to the cash box under his code.
    static void ensureCashBox() {
        // The user's code is also the key of his cash box, and an existing box is left as it is.
        // The buffer is emptied before the insert so that nothing of an earlier record is stored
        // in the new one; that wipes the code too, which is why it is set twice.
        core::CAH.CODCAJA = SEC.CODUSER.get();
        if (core::CAJAH.access().TryFetch(core::CAH.KEYCAJ01) == data::Level::Benign) return;
        core::CAJAH.buffer().clear();
        core::CAH.CODCAJA = SEC.CODUSER.get();
        (void)core::CAJAH.access().Insert();  // a failure is the file manager's to tell
    }

    int refuse(const std::string& text, int focusTo) {
        ui::Warn(text);
        // The focus is moved and then remembered, for TakeSelected to recognise the event this
        // causes. Returning Notify stops the caller from going on with the refused step.
        Select(focusTo);
        refocused_ = focusTo;
        return ui::level::Notify;
    }

    // Control that the last refusal selected, or 0 when there is none.
    int refocused_ = 0;
};

}  // namespace

int Usuarios_Frm() {
    // The files are opened before the form is built, since its constructor and Init already work
    // with them. Being declared last, the form is destroyed first, while they are still open.
    core::OpenFiles users({&core::SECUSUML}, {});
    core::OpenFiles files({}, {&core::CAJAH, &core::PROCLIML, &core::VENDEDORES, &core::ALMACEN, &core::DEPARTML,
                               &core::GRUPOS, &core::LINEAS, &core::ZONAS, &core::SERESPECIALIDAD});
    UserForm form;
    return form.Run();
}

}  // namespace clinora::shell
