/*
 * Describes six inventory reports as ReportSetup values and hands each one to RunReportProcedure.
 * A setup names the primary file, its reading order, the joined or extra files and the names its
 * definition can use, then adds hooks: onOpen prepares run state, prepare adjusts the definition,
 * perRecord derives values for the current row and copies gives a label count. Values that change
 * during a run sit behind shared pointers captured by the hooks, while choices made in the option
 * windows travel through reportGlobals() and GLO. Report types are registered during static
 * initialization, and RunInventoryReport reaches the same setups by type name.
 */
#include "reports/inventory_reports/inventory_reports.hpp"

#include <cmath>
#include <memory>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempdetmov.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/report/barcode.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/text.hpp"
#include "reports/books/book_report.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/names.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::DCT;
using core::GLO;

namespace {

// Links two files through one field: fromField belongs to the file being read and keyField to the
// joined file's key. Only fromField goes through fieldNo here, so callers pass keyField already
// converted to its number.
template <typename R>
ViewJoin join(const std::string& from, const std::string& joined, int key, R fromField, int keyField) {
    return {from, joined, key, {{fieldNo(fromField), keyField}}};
}

// The names live as long as the setup that binds them: a run's own values
// (a running balance, the prices of the row) belong to that run, and two
// reports on two threads never share them.
void useNames(ReportSetup& s, std::shared_ptr<const ReportNames> names, std::function<void(rt::Bindings&)> more = {}) {
    // The closure keeps its own shared reference to the names, so they outlive the setup function
    // that built them. The report's own functions are bound last, after the names and the common
    // script bindings, and an empty `more` is skipped.
    s.bindNames = [names, more](rt::Bindings& b) {
        names->bind(b);
        bindReportScriptVariables(b);
        bindConvBC(b);
        if (more) more(b);
    };
}

// Arguments arrive by position and are turned into text, because both stock functions take
// strings: product, first warehouse position and last warehouse position for the first, the
// attribute id for the second.
void bindStockFunctions(rt::Bindings& b) {
    b.bindFunction("CalCular_Depo", 3, rt::ExprType::String, [](std::span<const rt::Value> a) {
        return rt::Value(CALCULAR_DEPO(a[0].toString(), a[1].toString(), a[2].toString()));
    });
    b.bindFunction("AtributoxProducto", 1, rt::ExprType::String,
                   [](std::span<const rt::Value> a) { return rt::Value(ATRIBUTO_PRODUCTO(a[0].toString())); });
}

// ------------------------------------------------------------ transactions

ReportSetup transactionsSetup() {
    using DTMF = core::TEMPDETMOV_Record::F;
    // The rows come from the work file TEMPDETMOV, not from the documents themselves, so the
    // options windows have to fill it before reading starts. The five joins look up the product,
    // warehouse, department, return type and salesperson of each row by the code it carries.
    ReportSetup s;
    s.type = "Transacciones_Inventario";
    s.primary = "TEMPDETMOV";
    s.order = core::TEMPDETMOV_Buffer::KEYDTM02;
    s.joins = {join("TEMPDETMOV", "INVENTML", core::INVENTML_Buffer::KEYINV01, DTMF::CODPRO,
                    fieldNo(core::INVENTML_Record::F::CODPRO)),
               join("TEMPDETMOV", "ALMACEN", core::ALMACEN_Buffer::KEYALM01, DTMF::DEPOSITO,
                    fieldNo(core::ALMACEN_Record::F::CODIGO)),
               join("TEMPDETMOV", "DEPARTML", core::DEPARTML_Buffer::KEYDEP01, DTMF::CODIGO,
                    fieldNo(core::DEPARTML_Record::F::CODIGO)),
               join("TEMPDETMOV", "TIPOSDEVOLUCION", core::TIPOSDEVOLUCION_Buffer::KEYDEV01, DTMF::CODDEV,
                    fieldNo(core::TIPOSDEVOLUCION_Record::F::CODDEV)),
               join("TEMPDETMOV", "VENDEDORES", core::VENDEDORES_Buffer::KEYVEN01, DTMF::CODVEN,
                    fieldNo(core::VENDEDORES_Record::F::CODVEN))};
    s.others = {"PARAMEML"};
    // One balance object is shared by the names, the reset in onOpen and the update in perRecord.
    // Giving any of them a separate copy would break the link between the running figures and the
    // report.
    auto balance = std::make_shared<UnitBalance>();
    auto names = std::make_shared<ReportNames>();
    {
        ReportGlobals& g = reportGlobals();
        UnitBalance& b = *balance;
        ReportNames& n = *names;
        // Two similar pairs must not be swapped: DpDesde and DpHasta carry the department range
        // (DEPDES, DEPHAS), while Depodesde and Depohasta carry the warehouse range (DEPODES,
        // DEPOHAS). Both pairs are written when the transactions options are accepted.
        n.value("fechadesde", GLO.FECHADESDE)
            .value("fechahasta", GLO.FECHAHASTA)
            .text("DpDesde", g.DEPDES)
            .text("DpHasta", g.DEPHAS)
            .text("ProDes", g.PRODES)
            .text("ProHasta", g.PROHAS)
            .text("Transac", g.Transac)
            .value("DetalladoResumido", g.DETRES)
            .value("TranProv", g.TranProv)
            .value("TranCli", g.TranCli)
            .value("ConSeriales", g.ConSeriales)
            .text("Depodesde", g.DEPODES)
            .text("Depohasta", g.DEPOHAS);
        currencyNames(n)
            .value("FECPRODES", GLO.FECPRODES)
            .value("FECPROHAS", GLO.FECPROHAS)
            .value("SALDOUND", b.SALDOUND)
            .value("Primerproducto", g.Primerproducto)
            .value("SaldoAnterior", b.SaldoAnterior);
    }
    // Binds the functions the definition's expressions may call. The three window functions answer
    // a Long, and their names are the same ones listed again in prepare below.
    useNames(s, names, [](rt::Bindings& b) {
        bindStockFunctions(b);
        core::bindSerialMemos(b);
        b.bindFunction("Opciones", 0, rt::ExprType::Long, [](auto) { return rt::Value(TranSFecHora()); });
        b.bindFunction("Opciones_Transacciones", 0, rt::ExprType::Long,
                       [](auto) { return rt::Value(Opciones_Transa_Inevntario()); });
        b.bindFunction("Opciones_Transa_177", 0, rt::ExprType::Long,
                       [](auto) { return rt::Value(Opciones_Transa_177()); });
    });
    // Starts each opening with an empty product and zero balances, so nothing of an earlier pass
    // carries into the first row.
    s.onOpen = [balance] {
        *balance = UnitBalance{};
        // Opening the data closes the period's delivered notes, customers' first.
        CloseDeliveredNotes(1);
        CloseDeliveredNotes(0);
    };
    // The options windows fill the work file once, before its rows are read.
    s.prepare = [](report::Definition& d) {
        // Each name must stay equal to the one bound above, since this list pairs the function a
        // definition mentions with the window to run for it.
        callOnceBeforeRows(d, {{"Opciones_Transacciones", &Opciones_Transa_Inevntario},
                               {"Opciones_Transa_177", &Opciones_Transa_177},
                               {"Opciones", &TranSFecHora}});
    };
    // Advances the shared balance from the current TEMPDETMOV row, so it depends on rows arriving
    // in the order chosen above.
    s.perRecord = [balance] { unitBalanceRow(*balance); };
    return s;
}

// ------------------------------------------------------------ labels

// The label reports draw every bar code of their definition as Code 39 with
// every ASCII character and no text line under the bars, whatever the
// designer left on the object (its margins stay the quiet zones): the
// scanners at the counters are set for Code 39, and a label shows the code
// as a field of its own when it wants it.
void labelBarcodes(report::Definition& d) {
    for (report::Band& band : d.bands)
        for (report::Object& o : band.objects)
            if (o.kind == report::ObjectKind::Barcode) {
                // The object stores its symbology as text, so the enum value is written as its
                // decimal number and not as a name.
                o.symbology = std::to_string(int(report::Symbology::Code39FullAscii));
                o.barcodeText = false;
            }
}

// How many labels a count gives: its whole part; a negative one prints once.
long labelsOf(const rt::Decimal& total) {
    // Truncation happens before the sign test: 12.75 gives 12, 0.9 gives 0 and -3 gives 1, but
    // -0.5 is cut to 0 first and so gives 0, not 1.
    const std::int64_t n = total.truncate(0).toInt64();
    return n < 0 ? 1 : long(n);
}

}  // namespace

// Returns the same object it was given, so callers can go on chaining their own names, as the
// product and purchase label setups do.
ReportNames& categoryNames(ReportNames& n) {
    return n.text("NOMCAT1", DCT.NOMCAT1)
        .text("NOMCAT2", DCT.NOMCAT2)
        .text("NOMCAT3", DCT.NOMCAT3)
        .text("NOMCAT4", DCT.NOMCAT4)
        .text("NOMCAT5", DCT.NOMCAT5);
}

// The number in a name is one above the array index: index 0 supplies CODCAT1D, CODCAT1H, CT1D and
// CT1H, and index 4 the level 5 names.
ReportNames& inventoryRangeNames(ReportNames& n) {
    ReportGlobals& g = reportGlobals();
    for (int i = 0; i < 5; ++i) {
        const std::string l = std::to_string(i + 1);
        n.text(("CODCAT" + l + "D").c_str(), g.CODCATD[i])
            .text(("CODCAT" + l + "H").c_str(), g.CODCATH[i])
            .text(("CT" + l + "D").c_str(), g.CTD[i])
            .text(("CT" + l + "H").c_str(), g.CTH[i]);
    }
    return n.text("Depodes", g.DEPODES).text("DepoHas", g.DEPOHAS).text("ProDes", g.PRODES).text("ProHas", g.PROHAS);
}

void bindInventoryOptionWindows(rt::Bindings& b) {
    // Two spellings lead to the same window, so a definition may use either one.
    for (const char* name : {"SelOpciones", "SeleccionarOpciones"})
        b.bindFunction(name, 0, rt::ExprType::Long, [](auto) { return rt::Value(SeleccionarOpciones()); });
    b.bindFunction("OpcionesServicios", 0, rt::ExprType::Long,
                   [](auto) { return rt::Value(SeleccionarOpcionesServicios()); });
    b.bindFunction("SelProducto", 0, rt::ExprType::String, [](auto) { return rt::Value(SelecPro()); });
}

// Serves more than one report, which is why the type is a parameter. Callers may add or replace
// hooks on the returned setup, but replacing onOpen would drop the loading of the warehouse names.
ReportSetup productMasterSetup(const std::string& type) {
    using INVF = core::INVENTML_Record::F;
    ReportSetup s;
    s.type = type;
    s.primary = "INVENTML";
    s.order = core::INVENTML_Buffer::KEYINV01;
    s.joins = {join("INVENTML", "DEPARTML", core::DEPARTML_Buffer::KEYDEP01, INVF::CODIGO,
                    fieldNo(core::DEPARTML_Record::F::CODIGO)),
               join("INVENTML", "INVENTIM", core::INVENTIM_Buffer::KEYIMP01, INVF::CODPRO,
                    fieldNo(core::INVENTIM_Record::F::CODPRO))};
    // INVALIAS is the stock function's own reading of the products.
    s.others = {"PARAMEML", "ALMACEN", "INVALIAS"};
    auto names = std::make_shared<ReportNames>();
    {
        ReportGlobals& g = reportGlobals();
        ReportNames& n = *names;
        // The five names are tied to the NOMDEP slots here, while the slots themselves are filled
        // later by onOpen.
        for (int i = 0; i < 5; ++i) {
            static const char* name[5] = {"NombreDep1", "NombreDep2", "NombreDep3", "NombreDep4", "NombreDep5"};
            n.text(name[i], g.NOMDEP[i]);
        }
        inventoryRangeNames(n)
            .value("CAT1", DCT.CAT1)
            .value("CAT2", DCT.CAT2)
            .value("CAT3", DCT.CAT3)
            .value("CAT4", DCT.CAT4)
            .value("CAT5", DCT.CAT5);
        categoryNames(n);
        currencyNames(n);
    }
    // ObtCantidad opens the label count window for the product code it is given and returns the
    // count as text.
    useNames(s, names, [](rt::Bindings& b) {
        bindStockFunctions(b);
        bindInventoryOptionWindows(b);
        b.bindFunction("ObtCantidad", 1, rt::ExprType::String,
                       [](std::span<const rt::Value> a) { return rt::Value(GetCantidad(a[0].toString())); });
    });
    // Reads warehouses 01 to 05 by code into NOMDEP[0] to NOMDEP[4]. A result of 0 from get means
    // the record was found; any other result puts the error text in that slot, so a name from a
    // previous run never remains. The ALM buffer is left on the last lookup.
    s.onOpen = [] {
        GLO.SELECCIONDEPOSITO = 1;
        auto& ALM = core::ALM;
        static const char* codes[5] = {"01", "02", "03", "04", "05"};
        for (int i = 0; i < 5; ++i) {
            ALM.CODIGO = codes[i];
            reportGlobals().NOMDEP[i] =
                core::ALMACEN.file().get(ALM.KEYALM01) == 0 ? ALM.NOMBRE.get() : std::string("Error en Almacen");
        }
    };
    return s;
}

namespace {

ReportSetup barcodeLabelsSetup() {
    // Starts from the product master setup and keeps its joins, names and onOpen; only the count
    // file, prepare and copies are set here.
    ReportSetup s = productMasterSetup("InventarioCodBar");
    s.countFile = "INVENTIM";
    s.prepare = labelBarcodes;
    // One label per unit of stock over the five warehouses.
    s.copies = [] {
        // The five stocks are added first and cut to a whole number afterwards: 3 + 2.5 + 0.5
        // gives 6 labels, where cutting each one first would give 5. A total of 0 gives 0, and a
        // negative total gives 1.
        const auto& INV = core::INV;
        return labelsOf(INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() + INV.EXISTENCIA4.get() +
                        INV.EXISTENCIA5.get());
    };
    return s;
}

// Prices with tax for the current product, held per run and rewritten by perRecord.
struct TaxedPrices {
    rt::Decimal PrecioconIVA1, PrecioconIVA2, PrecioconIVA3;
};
ReportSetup productLabelsSetup() {
    ReportSetup s;
    s.type = "Formatos_EtiquetasInventario";
    s.primary = "INVENTML";
    s.order = core::INVENTML_Buffer::KEYINV01;
    s.others = {"PARAMEML"};
    // Shared between the names and perRecord, so the prices computed for a row are the ones its
    // labels refer to.
    auto prices = std::make_shared<TaxedPrices>();
    auto names = std::make_shared<ReportNames>();
    {
        TaxedPrices& p = *prices;
        ReportNames& n = *names;
        categoryNames(n)
            .text("CodProducto", GLO.CODPRODET)
            .value("PrecioconIVA1", p.PrecioconIVA1)
            .value("PrecioconIVA2", p.PrecioconIVA2)
            .value("PrecioconIVA3", p.PrecioconIVA3);
    }
    useNames(s, names);
    // The prices with tax, once per product read; no tax gives 0, not the bare price.
    s.perRecord = [prices] {
        const auto& INV = core::INV;
        TaxedPrices& p = *prices;
        const rt::Decimal rate = INV.IMPPOR.get();
        auto taxed = [&](const rt::Decimal& price) {
            // The tax is added before rounding to two decimals: 19.99 at a rate of 16 becomes
            // 3.1984 + 19.99 = 23.1884, then 23.19.
            return rate.isZero() ? rt::Decimal(0) : (price * rate / rt::Decimal(100) + price).round(2);
        };
        p.PrecioconIVA1 = taxed(INV.PRECIO1.get());
        p.PrecioconIVA2 = taxed(INV.PRECIO2.get());
        p.PrecioconIVA3 = taxed(INV.PRECIO3.get());
    };
    // The count is the product's MARCA field as it stands, without the whole-part and negative
    // rules of labelsOf.
    s.copies = [] { return long(core::INV.MARCA); };
    s.prepare = labelBarcodes;
    return s;
}

ReportSetup purchaseLabelsSetup() {
    ReportSetup s;
    s.type = "Formatos_EtiquetasCompras";
    s.primary = "DETMOVML";
    s.order = core::DETMOVML_Buffer::KEYDET01;
    s.others = {"PARAMEML", "INVENTML", "CPDOCUML"};
    auto names = std::make_shared<ReportNames>();
    categoryNames(*names).text("controlcompra", GLO.CONTROL);
    useNames(s, names);
    // No joins are declared, so the document header and the product are read by hand for each
    // purchase line. Each key field has to be copied from DET before its read, because the read
    // searches with what the buffer holds.
    s.perRecord = [] {
        core::CPD.CONTROL = core::DET.CONTROL.get();
        readOrClear(core::CPDOCUML, core::CPD.KEYCPD01);
        core::INV.CODPRO = core::DET.CODPRO.get();
        readOrClear(core::INVENTML, core::INV.KEYINV01);
    };
    // The purchased quantity decides the count: 12.5 units give 12 labels.
    s.copies = [] { return labelsOf(core::DET.CANTIDAD.get()); };
    s.prepare = labelBarcodes;
    return s;
}

// ------------------------------------------------------------ serials

// The movement of a serial by its document's kind and type; another type
// keeps the label of the row before.
void serialMovementOf(std::string& label) {
    // Register kind and type code have to match together: kind 1 with DEVxFAC gives "DEV Venta",
    // while kind 0 with CAR matches no entry and leaves the label alone. Each pair occurs once, so
    // running through the whole table sets the label at most once.
    static const struct {
        int tipreg;
        const char* type;
        const char* label;
    } kinds[] = {
        {0, "FAC", "Compra"}, {0, "N/E", "N/E Compra"}, {0, "DEVxFAC", "DEV Compra"}, {0, "DEVxN/E", "DEV N/E Compra"},
        {1, "FAC", "Venta"},  {1, "N/E", "N/E Venta"},  {1, "DEVxFAC", "DEV Venta"},  {1, "DEVxN/E", "DEV N/E Venta"},
        {1, "CAR", "Cargo"},  {1, "DES", "Descargo"}};
    // Trailing blanks are clipped because the comparison with the table's codes is exact.
    const std::string type = std::string(rt::clip(core::CPD.TIPTRAN.get()));
    for (const auto& k : kinds)
        if (core::CPD.TIPREG == k.tipreg && type == k.type) label = k.label;
}

ReportSetup serialsSetup() {
    using DESF = core::DETSERIALES_Record::F;
    ReportSetup s;
    s.type = "Movimiento_Seriales";
    s.primary = "DETSERIALES";
    s.order = core::DETSERIALES_Buffer::KEYDES05;
    s.joins = {join("DETSERIALES", "INVENTML", core::INVENTML_Buffer::KEYINV01, DESF::CODPRO,
                    fieldNo(core::INVENTML_Record::F::CODPRO))};
    s.others = {"PARAMEML", "VENDEDORES", "DETMOVML", "PROCLIML", "CPDOCUML"};
    // The label outlives a single row on purpose: serialMovementOf may leave it unchanged, so it
    // belongs to the run and not to perRecord.
    auto movement = std::make_shared<std::string>();
    auto names = std::make_shared<ReportNames>();
    names->text("TipoTranserial", *movement);
    useNames(s, names, [](rt::Bindings& b) {
        b.bindFunction("SelecInventarioconSeriales", 0, rt::ExprType::String,
                       [](auto) { return rt::Value(SelecInventarioconSeriales()); });
        b.bindFunction("NroSerial", 0, rt::ExprType::String, [](auto) { return rt::Value(NroSerial()); });
    });
    // Without this the first row of a new run could show the last label of the run before.
    s.onOpen = [movement] { movement->clear(); };
    // The header, its salesperson and party, and the line that moved the serial.
    s.perRecord = [movement] {
        // The header must be read first, since the salesperson code, the party's kind and code,
        // and the movement label are all taken from CPD. The party needs both TIPREG and CODIGO.
        // The moved line is found by the serial's own timestamp and product, not through the
        // header.
        auto& CPD = core::CPD;
        CPD.CONTROL = core::DES.CONTROL.get();
        readOrClear(core::CPDOCUML, CPD.KEYCPD01);
        core::VEN.CODVEN = CPD.CODVEN.get();
        readOrClear(core::VENDEDORES, core::VEN.KEYVEN01);
        core::PRO.TIPREG = CPD.TIPREG;
        core::PRO.CODIGO = CPD.CODIGO.get();
        readOrClear(core::PROCLIML, core::PRO.KEYPRO01);
        core::DET.FECHORA = core::DES.FECHORA.get();
        core::DET.CODPRO = core::DES.CODPRO.get();
        readOrClear(core::DETMOVML, core::DET.KEYDET05);
        serialMovementOf(*movement);
    };
    return s;
}

// The plainest setup: departments in key order, with no names, joins or hooks of its own.
ReportSetup categoriesSetup() {
    ReportSetup s;
    s.type = "Categorias_Inventario";
    s.primary = "DEPARTML";
    s.order = core::DEPARTML_Buffer::KEYDEP01;
    s.others = {"PARAMEML"};
    return s;
}

}  // namespace

// Each call builds a new setup, so every run gets its own shared balance, prices or label.
void TRANSACCIONES_INVENTARIO() { RunReportProcedure(transactionsSetup()); }
void INVENTARIOCODBAR() { RunReportProcedure(barcodeLabelsSetup()); }
void FORMATOS_ETIQUETASINVENTARIO() { RunReportProcedure(productLabelsSetup()); }
void FORMATOS_ETIQUETASCOMPRAS() { RunReportProcedure(purchaseLabelsSetup()); }
void MOVIMIENTO_SERIALES() { RunReportProcedure(serialsSetup()); }
void CATEGORIAS_INVENTARIO() { RunReportProcedure(categoriesSetup()); }

RunOutcome RunInventoryReport(const std::string& type) {
    // The table holds function pointers, so only the setup that matches is built. The type is
    // compared exactly, including case, and an unknown type runs nothing and returns a default
    // RunOutcome.
    static const std::vector<std::pair<std::string, ReportSetup (*)()>> setups = {
        {"Transacciones_Inventario", &transactionsSetup},
        {"InventarioCodBar", &barcodeLabelsSetup},
        {"Formatos_EtiquetasInventario", &productLabelsSetup},
        {"Formatos_EtiquetasCompras", &purchaseLabelsSetup},
        {"Movimiento_Seriales", &serialsSetup},
        {"Categorias_Inventario", &categoriesSetup}};
    for (const auto& [t, setup] : setups)
        if (t == type) return RunReportProcedure(setup());
    return {};
}

namespace {

// The constant exists for its initializer, which registers the procedures during static
// initialization; nothing reads its value. The type strings must match those in the setups and in
// the table of RunInventoryReport, so a new report is added in all three places.
[[maybe_unused]] const bool inventoryReportsRegistered = RegisterReportProcedures({
    {"Transacciones_Inventario", &TRANSACCIONES_INVENTARIO},
    {"InventarioCodBar", &INVENTARIOCODBAR},
    {"Formatos_EtiquetasInventario", &FORMATOS_ETIQUETASINVENTARIO},
    {"Formatos_EtiquetasCompras", &FORMATOS_ETIQUETASCOMPRAS},
    {"Movimiento_Seriales", &MOVIMIENTO_SERIALES},
    {"Categorias_Inventario", &CATEGORIAS_INVENTARIO},
});

}  // namespace

}  // namespace clinora::reports
