// The sales book's windows and its report procedure.
#include <array>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/templibroventas.hpp"
#include "core/dictionary/files/templibroventas1.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/station_rates.hpp"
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

// What sets the four windows apart; all else is shared by BuilderWindow. fiscal reaches both the
// book's options and the MaquinaFiscal name of the report.
struct BuilderKind {
    const char* procedure;
    const char* heading;
    const char* label;
    std::uint8_t fiscal;
    SalesBookOptions::Summary summary;
};

// The position is the number runBuilder takes and the place of the name in kBuilderNames: row 2,
// the fiscal detail, is "Opciones4". A fiscal summary is split by station, a non-fiscal one by day
// only.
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

// Asks for the period and builds the book from Accepted alone; until that is called the work files
// keep what they held. It holds its row by reference, which works because kBuilders lasts as long
// as the program.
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
        // The fields not set here keep their defaults: rate C, line discounts, own numbers and
        // progress are all on.
        SalesBookOptions o;
        o.fiscal = k_.fiscal != 0;
        o.summary = k_.summary;
        // The result is not needed: on a failed write the user has been told and the files are
        // empty. The dates are the globals also bound as fechadesde and fechahasta.
        BuildSalesBookLines(GLO.FECHADESDE, GLO.FECHAHASTA, o);
    }
    const BuilderKind& k_;
};

// n must be 0 to 3. The 0 says nothing of the outcome: it is returned whether or not a book was
// built.
int runBuilder(int n) {
    BuilderWindow w(kBuilders[n]);
    w.Run();
    return 0;
}

// The station's rates, read at each run.
struct SalesBookRun {
    Decimal IVA_A, IVA_B, IVA_C;
};
// One lasting object, because bindSalesBookNames hands out its members while onOpen fills them; a
// local of the run would part the two.
SalesBookRun& run() {
    static SalesBookRun r;
    return r;
}

const std::array<const char*, 4> kBuilderNames = {"Opciones2", "Opciones3", "Opciones4", "Opciones5"};

void bindSalesBookNames(rt::Bindings& b) {
    b.bindVariable("fechadesde", GLO.FECHADESDE);
    b.bindVariable("fechahasta", GLO.FECHAHASTA);
    b.bindVariable("IVA_A", run().IVA_A);
    b.bindVariable("IVA_B", run().IVA_B);
    b.bindVariable("IVA_C", run().IVA_C);
    b.bindVariable("MesProceso", bookVars().MesProceso);
    b.bindVariable("AnioProceso", bookVars().AnioProceso);
    b.bindVariable("MaquinaFiscal", bookVars().MaquinaFiscal);
    // The index is captured by value, as the call comes after the loop has ended.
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

std::string salesBookCatalogue() { return storedCatalogue("Libros_Ventas"); }

void LIBROS_VENTAS() {
    ReportSetup s;
    s.type = "Libros_Ventas";
    s.primary = "TEMPLIBROVENTAS";
    s.order = core::TEMPLIBROVENTAS_Buffer::KEYLIBV02;  // by date, type and number
    s.others = {"PARAMEML", "TEMPLIBROVENTAS1"};
    s.bindNames = bindSalesBookNames;
    s.onOpen = [] {
        // Rounded just as the build rounds them, so the rates printed are those the amounts were
        // sorted by.
        const auto r = core::stationTaxRates();
        run().IVA_A = r[0].round(2);
        run().IVA_B = r[1].round(2);
        run().IVA_C = r[2].round(2);
    };
    // The lines printed are the ones the definition's builder has just made.
    s.prepare = [](report::Definition& d) {
        // A builder empties and refills the very file the report walks, so it has to run before
        // the first row is read. The names are those bound above as functions.
        std::vector<WindowCall> calls;
        for (std::size_t i = 0; i < kBuilderNames.size(); ++i)
            calls.push_back({kBuilderNames[i], [i] { return runBuilder(int(i)); }});
        callOnceBeforeRows(d, calls);
    };
    RunReportProcedure(s);
}

// Writes whatever TEMPLIBROVENTAS holds, so the book must have been built before; from and to go
// into the title only.
bool WriteSalesBookSheet(const std::string& path, std::int32_t from, std::int32_t to) {
    core::PARAMEML.access().Open();
    core::PAR.CONTROL = 1;
    core::PARAMEML.access().TryFetch(core::PAR.KEYPAR01);
    const std::string company(rt::clip(core::PAR.NOMBRE.get()));
    const std::string rif = std::string(rt::clip(core::PAR.NUMFISCAL.get()));
    core::PARAMEML.access().Close();

    Sheet sheet(path);
    if (!sheet.ok()) return false;
    sheet.title(0, company, 12);
    sheet.title(1, rif.empty() ? std::string() : "RIF " + rif, 10);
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
        // Taxpayer and final consumer share a column here: base A is positions 1 and 8, base C 15
        // and 18. The total is exempt plus bases and taxes, without the withheld amount: 10.00
        // exempt, a base of 100.00 and 16.00 of tax make 126.00.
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
        // summariseBook leaves NRODOC blank and fills the range; a detail line has "0" in
        // NRODOC_HASTA, so the range alone would not tell them apart.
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
    // Six text cells, as in each row, so that the sums fall under their own columns.
    std::vector<SheetCell> totals = {text(""), text(""), text(""), text(""), text("Totales"), text("")};
    for (SheetCell& c : rowOf(sums)) totals.push_back(std::move(c));
    // A blank row goes before the totals: three lines fill rows 7 to 9 and the totals go to 11.
    sheet.row(r + 1, totals);
    return sheet.close();
}

namespace {
// The bool exists for its initialiser, which registers the procedure as the program's statics are
// set up; nothing reads it.
[[maybe_unused]] const bool salesBookReportRegistered = RegisterReportProcedures({
    {"Libros_Ventas", &LIBROS_VENTAS},
});
}  // namespace

}  // namespace clinora::reports
