// The sales book's windows and its report procedure.
#include <array>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/templibroventas.hpp"
#include "core/dictionary/files/templibroventas1.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "reports/books/book_report.hpp"
#include "reports/books/globals.hpp"
#include "reports/books/sales_book.hpp"
#include "reports/books/sheet.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/catalogue.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/frame.hpp"
#include "reports/script/prompt_frame.hpp"

namespace clinora::reports {

using core::GLO;
using core::LIBV;
using rt::Decimal;

namespace {

struct BuilderKind {
    const char* procedure;
    const char* heading;
    const char* label;
    std::uint8_t fiscal;
    SalesBookOptions::Summary summary;
};

constexpr BuilderKind kBuilders[4] = {
    {"Libro_Ventas_Fechas_Des_Has_NO_FIS", "Seleccionar Desde-Hasta para detalle No Fiscal", "Detalle no fiscal", 0,
     SalesBookOptions::Summary::None},
    {"Libro_Ventas_Fechas_Des_Has_RES_NO_FIS", "Seleccionar Desde-Hasta para resumen No Fiscal", "Resumen no fiscal", 0,
     SalesBookOptions::Summary::PerDay},
    {"Libro_Ventas_Fechas_Des_Has_FIS", "Seleccionar Desde-Hasta para detalle (Maquina fiscal)",
     "Detalle (máquina fiscal)", 1, SalesBookOptions::Summary::None},
    {"Libro_Ventas_Fechas_Des_Has_RES_FIS", "Seleccionar Desde-Hasta para resumen (Maquina fiscal)",
     "Resumen (máquina fiscal)", 1, SalesBookOptions::Summary::PerStation},
};

class BuilderWindow : public RangePrompt {
public:
    explicit BuilderWindow(const BuilderKind& k)
        : RangePrompt(k.procedure, k.heading, "Fecha Desde :", "Fecha Hasta :"), k_(k) {
        if (k.summary != SalesBookOptions::Summary::None) bookVars().MaquinaFiscal = 0;
        Buttons();
        window.string("?STRING1").text(k.label);
    }

private:
    void Opened() override {
        RangePrompt::Opened();
        bookVars().MaquinaFiscal = k_.fiscal;
    }
    void Accepted() override {
        SalesBookOptions o;
        o.fiscal = k_.fiscal != 0;
        o.summary = k_.summary;
        BuildSalesBookLines(GLO.FECHADESDE, GLO.FECHAHASTA, o);
    }
    const BuilderKind& k_;
};

int runBuilder(int n) {
    BuilderWindow w(kBuilders[n]);
    w.Run();
    return 0;
}

// The station's rates, read at each run.
struct SalesBookRun {
    Decimal IVA_A, IVA_B, IVA_C;
};
SalesBookRun& run() {
    static SalesBookRun r;
    return r;
}

const std::array<const char*, 4> kBuilderNames = {"Opciones2", "Opciones3", "Opciones4", "Opciones5"};

// The work file's items, in its order: description and picture.
const std::vector<CatalogueItem>& bookFileItems(const char* prefix) {
    static std::vector<CatalogueItem> libv, libv1;
    std::vector<CatalogueItem>& out = std::string(prefix) == "LIBV" ? libv : libv1;
    if (!out.empty()) return out;
    static const char* const items[39][3] = {
        {"Tipo registro 0 Proveedor 1 Cliente", "TIPREG", "@n3"},
        {"Fecha de la transaccion", "FECHALIBRO", "@d06b"},
        {"Caja", "NROCAJA", "@s19"},
        {"Modelo Impresora Fiscal", "MODELOIMP", "@s19"},
        {"Serial Impresora Fiscal", "SERIALIMP", "@s19"},
        {"Comprobante Fiscal Desde", "COM_FISCAL_DESDE", "@n-14"},
        {"Comprobante Fiscal Hasta", "COM_FISCAL_HASTA", "@n-14"},
        {"Comprobante Fiscal Corte Z", "COM_FISCAL_Z", "@n-14"},
        {"numero Documento FAC/NC/ND/DEV Desde", "NRODOC_DESDE", "@s19"},
        {"Numero Documento FAC/NC/ND/DEV Hasta", "NRODOC_HASTA", "@s19"},
        {"numero Documento FAC/NC/ND/DEV", "NRODOC", "@s19"},
        {"Tipo Documento 1 Factura, 2 N/C", "TIPODOC", "@n3"},
        {"Numero Documento FAC/NC/ND/DEV al que afecta", "NRODOCAFE", "@s19"},
        {"Tipo de Cliente Contribuyente-Consumidor Final-Exportacion-Exento", "TIPOCLI", "@s19"},
        {"Nombre o Razon Social", "RAZONSOCIAL", "@s60"},
        {"Numero de Cedula o RIF", "RIFCED", "@s19"},
        {"Monto Exentas Contribuyente", "CONEXENTAS", "@n-23.2"},
        {"Base IVA (A) Contribuyente", "CONBASE_A", "@n-23.2"},
        {"Monto IVA (A) Contribuyente", "CONIVA_A", "@n-23.2"},
        {"Total Base mas IVA (A) Contribuyente", "CONBASEIVA_A", "@n-23.2"},
        {"Base IVA (B) Contribuyente", "CONBASE_B", "@n-23.2"},
        {"Monto IVA (B) Contribuyente", "CONIVA_B", "@n-23.2"},
        {"Total Base mas IVA (B) Contribuyente", "CONBASEIVA_B", "@n-23.2"},
        {"Monto Exentas NO Contribuyente", "NO_CONEXENTAS", "@n-23.2"},
        {"Base IVA (A) NO Contribuyente", "NO_CONBASE_A", "@n-23.2"},
        {"Monto IVA (A) NO Contribuyente", "NO_CONIVA_A", "@n-23.2"},
        {"Total Base mas IVA (A) NO Contribuyente", "NO_CONBASEIVA_A", "@n-23.2"},
        {"Base IVA (B) NO Contribuyente", "NO_CONBASE_B", "@n-23.2"},
        {"Monto IVA (B) NO Contribuyente", "NO_CONIVA_B", "@n-23.2"},
        {"Total Base mas IVA (B) NO Contribuyente", "NO_CONBASEIVA_B", "@n-23.2"},
        {"Monto retenido en factura", "MONTORETENCION", "@n-23.2"},
        {"Tipo de Transacción", "TIPTRAN", "@s10"},
        {"Base IVA (C) Contribuyente", "CONBASE_C", "@n-23.2"},
        {"Monto IVA (C) Contribuyente", "CONIVA_C", "@n-23.2"},
        {"Total Base mas IVA (C) Contribuyente", "CONBASEIVA_C", "@n-23.2"},
        {"Base IVA (C) NO Contribuyente", "NO_CONBASE_C", "@n-23.2"},
        {"Monto IVA (C) NO Contribuyente", "NO_CONIVA_C", "@n-23.2"},
        {"Total Base mas IVA (C) NO Contribuyente", "NO_CONBASEIVA_C", "@n-23.2"},
        {"Numero de Control Compra - venta", "NROCONTROLCOMPRA", "@s19"},
    };
    for (const auto& i : items) out.push_back({i[0], std::string(prefix) + ":" + i[1], i[2]});
    return out;
}

const std::vector<CatalogueItem>& companyItems() {
    static const std::vector<CatalogueItem> items = {
        {"Nombre Empresa", "PAR:NOMBRE", "@s100"},
        {"Direccion", "PAR:DIRECC1", "@s40"},
        {"Direccion", "PAR:DIRECC2", "@s40"},
        {"Números Teléfonicos", "PAR:NUMTEL", "@s40"},
        {"Identificador Fiscal", "PAR:IDFISCAL", "@s8"},
        {"Número de Identificador Fiscal", "PAR:NUMFISCAL", "@s30"},
        {"Identificador Fiscal", "PAR:IDFISCAL2", "@s8"},
        {"Número de Identificador Fiscal", "PAR:NUMFISCAL2", "@s20"},
        {"Categoria 1", "PAR:CAT1", "@n3"},
        {"Nombre categorial 1", "PAR:NOMCAT1", "@s20"},
        {"NROESTABLECIMIENTO", "PAR:NROESTABLECIMIENTO", "@s20"},
    };
    return items;
}

const std::vector<CatalogueItem>& salesBookVariables() {
    static const std::vector<CatalogueItem> items = {
        {"Fecha Desde", "fechadesde", "@d06"},
        {"Fecha Hasta", "fechahasta", "@d06"},
        {"% IVA A", "IVA_A", "@n7.2"},
        {"% IVA B", "IVA_B", "@n7.2"},
        {"Nombre mes de proceso", "MesProceso", "@s10"},
        {"Año de proceso", "AnioProceso", "@n04"},
        {"Con Maquina Fiscal", "MaquinaFiscal", "@n1"},
        {"% IVA C", "IVA_C", "@n6.2"},
    };
    return items;
}

const std::vector<CatalogueItem>& salesBookFunctions() {
    static const std::vector<CatalogueItem> items = {
        {"Opciones de detalle No Fiscal (Seniat)", "Opciones2()", "@n1"},
        {"Opciones de resumen  No Fiscal (Seniat)", "Opciones3()", "@n1"},
        {"Opciones de detalle Fiscal (Seniat)", "Opciones4()", "@n1"},
        {"Opciones de resumen Fiscal (Seniat)", "Opciones5()", "@n1"},
        {"Convierte monto a otra moneda", "ConvBC(Monto)", "@n-17.2"},
        {"Indicar código postal", "CodigoPostal()", "@s20"},
        {"Seleccionar región 1", "SelectRegion1REP_Brw()", "@s40"},
        {"Seleccionar región 2", "SelectRegion2REP_Brw()", "@s40"},
        {"Seleccionar región 3", "SelectRegion3REP_Brw()", "@s40"},
    };
    return items;
}

void bindSalesBookNames(rt::Bindings& b) {
    b.bindVariable("fechadesde", GLO.FECHADESDE);
    b.bindVariable("fechahasta", GLO.FECHAHASTA);
    b.bindVariable("IVA_A", run().IVA_A);
    b.bindVariable("IVA_B", run().IVA_B);
    b.bindVariable("IVA_C", run().IVA_C);
    b.bindVariable("MesProceso", bookVars().MesProceso);
    b.bindVariable("AnioProceso", bookVars().AnioProceso);
    b.bindVariable("MaquinaFiscal", bookVars().MaquinaFiscal);
    for (std::size_t i = 0; i < kBuilderNames.size(); ++i)
        b.bindFunction(kBuilderNames[i], 0, rt::ExprType::Long,
                       [i](std::span<const rt::Value>) { return rt::Value(runBuilder(int(i))); });
    bindConvBC(b);
}

}  // namespace

int Libro_Ventas_Fechas_Des_Has_NO_FIS() { return runBuilder(0); }
int Libro_Ventas_Fechas_Des_Has_RES_NO_FIS() { return runBuilder(1); }
int Libro_Ventas_Fechas_Des_Has_FIS() { return runBuilder(2); }
int Libro_Ventas_Fechas_Des_Has_RES_FIS() { return runBuilder(3); }

std::string salesBookCatalogue() {
    return FieldCatalogue("Libros_Ventas")
        .file("Temporal de libro de ventas", "TEMPLIBROVENTAS", bookFileItems("LIBV"))
        .others()
        .file("Tabla de Parametros de Empresa", "ParameML", companyItems())
        .file("Temporal de libro de ventas1", "TEMPLIBROVENTAS1", bookFileItems("LIBV1"))
        .data(salesBookVariables())
        .functions(salesBookFunctions())
        .text();
}

void LIBROS_VENTAS() {
    ReportSetup s;
    s.type = "Libros_Ventas";
    s.primary = "TEMPLIBROVENTAS";
    s.order = core::TEMPLIBROVENTAS_Buffer::KEYLIBV02;  // by date, type and number
    s.others = {"PARAMEML", "TEMPLIBROVENTAS1"};
    s.variables = salesBookVariables();
    s.functions = salesBookFunctions();
    s.bindNames = bindSalesBookNames;
    s.onOpen = [] {
        run().IVA_A = stationTaxRate("IVAA").round(2);
        run().IVA_B = stationTaxRate("IVAB").round(2);
        run().IVA_C = stationTaxRate("IVAC").round(2);
    };
    // The lines printed are the ones the definition's builder has just made.
    s.prepare = [](report::Definition& d) {
        std::vector<WindowCall> calls;
        for (std::size_t i = 0; i < kBuilderNames.size(); ++i)
            calls.push_back({kBuilderNames[i], [i] { return runBuilder(int(i)); }});
        callOnceBeforeRows(d, calls);
    };
    RunReportProcedure(s);
}

bool WriteSalesBookSheet(const std::string& path, std::int32_t from, std::int32_t to) {
    core::PARAMEML.access().Open();
    core::PAR.CONTROL = 1;
    core::PARAMEML.access().TryFetch(core::PAR.KEYPAR01);
    const std::string company = rt::clip(core::PAR.NOMBRE.get()).data();
    const std::string rif = std::string(rt::clip(core::PAR.NUMFISCAL.get()));
    core::PARAMEML.access().Close();

    Sheet sheet(path);
    if (!sheet.ok()) return false;
    sheet.title(0, company, 12);
    sheet.title(1, "RIF " + rif, 10);
    sheet.title(2, "Libro de Ventas", 10);
    sheet.title(3, "Desde " + rt::formatDate(from, "@d06") + " hasta " + rt::formatDate(to, "@d06"), 10);
    const char* const headings[] = {"Fecha",    "Documento", "Afectado", "Tipo",     "Razón social/Nombre apellido",
                                    "RIF/C.I.", "Exentas",   "Base A",   "IVA A",    "Base B",
                                    "IVA B",    "Base C",    "IVA C",    "Retenido", "Total"};
    for (std::uint16_t c = 0; c < std::size(headings); ++c) sheet.heading(5, c, headings[c]);
    sheet.width(0, 11);
    sheet.width(4, 40);
    constexpr const char* kAmount = "###,###,##0.00";
    auto number = [&](const Decimal& d) { return SheetCell{SheetCell::Kind::Number, {}, d.toDouble(), kAmount}; };
    auto text = [](std::string t) { return SheetCell{SheetCell::Kind::Text, std::move(t)}; };
    std::uint32_t r = 7;
    BookAmounts sums{};
    core::TEMPLIBROVENTAS.access().Open();
    data::RecordFile& f = core::TEMPLIBROVENTAS.file();
    f.setKey(core::TEMPLIBROVENTAS_Buffer::KEYLIBV02);
    auto both = [](const BookAmounts& a, std::size_t con, std::size_t no) { return a[con] + a[no]; };
    auto rowOf = [&](const BookAmounts& a) {
        const Decimal exempt = both(a, 0, 7), baseA = both(a, 1, 8), taxA = both(a, 2, 9), baseB = both(a, 4, 11),
                      taxB = both(a, 5, 12), baseC = both(a, 15, 18), taxC = both(a, 16, 19);
        return std::vector<SheetCell>{
            number(exempt), number(baseA), number(taxA),
            number(baseB),  number(taxB),  number(baseC),
            number(taxC),   number(a[14]), number(exempt + baseA + taxA + baseB + taxB + baseC + taxC)};
    };
    while (f.next() == 0) {
        BookAmounts a{};
        for (std::size_t i = 0; i < a.size(); ++i) {
            a[i] = f.buffer().value(std::string("LIBV:") + kBookAmountFields[i]).toDecimal();
            sums[i] += a[i];
        }
        const bool summary = !rt::clip(LIBV.NRODOC_HASTA.get()).empty() && rt::clip(LIBV.NRODOC.get()).empty();
        std::vector<SheetCell> row = {{SheetCell::Kind::Date, {}, double(std::int32_t(LIBV.FECHALIBRO)), "dd/mm/yyyy"},
                                      text(summary ? std::string(rt::clip(LIBV.NRODOC_DESDE.get())) + " - " +
                                                         std::string(rt::clip(LIBV.NRODOC_HASTA.get()))
                                                   : std::string(rt::clip(LIBV.NRODOC.get()))),
                                      text(LIBV.NRODOCAFE.get()),
                                      text(LIBV.TIPODOC == 1 ? "01" : "02"),
                                      text(LIBV.RAZONSOCIAL.get()),
                                      text(LIBV.RIFCED.get())};
        for (SheetCell& c : rowOf(a)) row.push_back(std::move(c));
        sheet.row(r++, row);
    }
    core::TEMPLIBROVENTAS.access().Close();
    std::vector<SheetCell> totals = {text(""), text(""), text(""), text(""), text("Totales"), text("")};
    for (SheetCell& c : rowOf(sums)) totals.push_back(std::move(c));
    sheet.row(r + 1, totals);
    return sheet.close();
}

namespace {
[[maybe_unused]] const bool registered = RegisterReportProcedures({
    {"Libros_Ventas", &LIBROS_VENTAS},
});
}  // namespace

}  // namespace clinora::reports
