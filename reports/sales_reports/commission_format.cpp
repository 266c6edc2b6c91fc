/*
 * Prints the collection commissions from the rows of TPCOMVEN. RunComisionesCV describes the run
 * and hands it to RunReportProcedure, which calls addCollectionRow for each row; that keeps a
 * running base and commission in state whose fields are bound as the names Base and Comision, so
 * the bands read them as they stand at the current row. The totals restart when the salesperson
 * changes, so rows of one salesperson must come together. commissionFormatDefinitions supplies two
 * layouts for the same report type, and the initializer at the end registers the procedure under
 * that type.
 */
#include "reports/sales_reports/commission_format.hpp"

#include <memory>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tpcomven.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/names.hpp"

namespace clinora::reports {

void addCollectionRow(CollectionCommission& c) {
    auto& TPC = core::TPC;
    auto& VEN = core::VEN;
    const std::string code(rt::clip(TPC.CODVEN.get()));
    // The first row takes its salesperson without a reset; afterwards a change of code starts both
    // totals at zero before the new row's base is added.
    if (!c.started) {
        c.started = true;
        c.salesperson = code;
    } else if (code != c.salesperson) {
        c.Base = c.Comision = rt::Decimal(0);
        c.salesperson = code;
    }
    // The base grows before the table is searched, so the range is chosen by the accumulated base
    // and not by the single row.
    c.Base = c.Base + TPC.MONTOBASE.get();
    const bool percent = rt::clip(VEN.TIPOCALCULOCOBRO.get()) == "Porcentaje";
    const rt::Decimal ranges[5][3] = {{VEN.TCR1D.get(), VEN.TCR1H.get(), VEN.TCR1CAL.get()},
                                      {VEN.TCR2D.get(), VEN.TCR2H.get(), VEN.TCR2CAL.get()},
                                      {VEN.TCR3D.get(), VEN.TCR3H.get(), VEN.TCR3CAL.get()},
                                      {VEN.TCR4D.get(), VEN.TCR4H.get(), VEN.TCR4CAL.get()},
                                      {VEN.TCR5D.get(), VEN.TCR5H.get(), VEN.TCR5CAL.get()}};
    // Both limits are inclusive. With "Porcentaje" the whole base is recomputed: a range 0 to 1000
    // at 0.02 and one 1001 to 5000 at 0.03, with two rows of 600, give 12 at base 600, then 36 at
    // base 1200, replacing the 12. The factor is multiplied as it stands, so 3 percent is held as
    // 0.03.
    for (const auto& r : ranges)
        if (r[0] <= c.Base && c.Base <= r[1]) c.Comision = percent ? c.Base * r[2] : c.Comision + r[2];
}

RunOutcome RunComisionesCV() {
    // The names and the hooks refer to this state and to n, so both have to live until
    // RunReportProcedure returns.
    auto state = std::make_unique<CollectionCommission>();
    CollectionCommission& c = *state;
    ReportGlobals& g = reportGlobals();
    ReportNames n;
    n.value("Comision", c.Comision)
        .value("Base", c.Base)
        .value("FechaDesde", g.FECDESCOMIS)
        .value("FechaHasta", g.FECHASCOMIS);
    ReportSetup s;
    s.type = "Formatos_ComisionesCV";
    s.primary = "TPCOMVEN";
    // By salesperson unless the definition orders otherwise: the running totals follow the rows.
    s.order = core::TPCOMVEN_Buffer::KEY_TCP02;
    // The join brings the row's salesperson into VEN, where addCollectionRow reads the calculation
    // type and the five ranges.
    s.joins = {{"TPCOMVEN",
                "VENDEDORES",
                core::VENDEDORES_Buffer::KEYVEN01,
                {{fieldNo(core::TPCOMVEN_Record::F::CODVEN), fieldNo(core::VENDEDORES_Record::F::CODVEN)}}}};
    s.others = {"PARAMEML"};
    s.bindNames = [&n](rt::Bindings& b) { n.bind(b); };
    s.onOpen = [] { core::GLO.NOMSER = std::string(rt::utf8Left(rt::clip(core::PAR.NOMBRE.get()), 80)); };
    s.perRecord = [&c] { addCollectionRow(c); };
    return RunReportProcedure(s);
}

void FORMATOS_COMISIONESCV_OJO() { RunComisionesCV(); }

std::vector<DefaultDefinition> commissionFormatDefinitions() {
    using namespace layout;
    using report::Align;
    using report::BandKind;
    const char* period = "'Del ' & FORMAT(FechaDesde, '@d06') & ' al ' & FORMAT(FechaHasta, '@d06')";
    const std::string salesperson = "CLIP(TPC:CODVEN) & '  ' & CLIP(TPC:NOMVEN)";
    // The column widths add up to 190 in both listings, the same width the period line and the
    // footer are laid out on.
    report::Definition detailed = columnListing({"Formatos_ComisionesCV",
                                                 "Comisiones de Cobranza",
                                                 "",
                                                 {{"Número", 20, "TPC:NUMREF"},
                                                  {"Tipo", 22, "TPC:TIPTRAN"},
                                                  {"Cliente", 30, "TPC:NOMCLIPRO"},
                                                  {"Emisión", 26, "TPC:FECEMIS", "@d06"},
                                                  {"Último pago", 26, "TPC:FECLASTPAG", "@d06"},
                                                  {"Base", 32, "TPC:MONTOBASE", "@n-15.2", true},
                                                  {"Comisión", 34, "TPC:MONTOCOMI", "@n-15.2", true}},
                                                 "TPC:CODVEN",
                                                 salesperson});
    report::Definition summary = columnListing({"Formatos_ComisionesCV",
                                                "Comisiones de Cobranza (Resumen)",
                                                "",
                                                {{"Vendedor", 30, "TPC:CODVEN"},
                                                 {"Nombre", 96, "TPC:NOMVEN"},
                                                 {"Base", 32, "Base", "@n-15.2", false, true},
                                                 {"Comisión", 32, "Comision", "@n-15.2", false, true}},
                                                "TPC:CODVEN"});
    for (report::Definition* d : {&detailed, &summary})
        for (report::Band& b : d->bands)
            if (b.kind == BandKind::Title) b.objects.push_back(at(expression(0, 190, period, "", Align::Center), 9));
    // Each salesperson's running base and the commission of its table under its documents.
    for (report::Band& b : detailed.bands)
        if (b.kind == BandKind::GroupFooter) {
            // The footer is made taller to hold a second line at 7, below what columnListing put
            // there.
            b.height = 13;
            b.objects.push_back(at(bold(text(60, 60, "Comisión según tabla:", false, Align::Right)), 7));
            b.objects.push_back(at(bold(field(150, 40, "Comision", "@n-14.2", Align::Right)), 7));
        }
    // The summary: the last row of each salesperson only, its running totals.
    report::Band* detail = nullptr;
    // The detail objects are copied before the band is emptied. With no height a row takes no
    // space on paper, yet it is still read and still feeds the totals.
    std::vector<report::Object> line;
    for (report::Band& b : summary.bands)
        if (b.kind == BandKind::Detail) detail = &b;
    line = detail->objects;
    detail->objects.clear();
    detail->height = 0;
    for (report::Band& b : summary.bands)
        if (b.kind == BandKind::GroupHeader) {
            // Moved from before the group's rows to after them, the band prints when Base and
            // Comision have reached the salesperson's final values.
            b.kind = BandKind::GroupFooter;
            b.objects = line;
            b.height = 5;
        }
    return {{"Modelo-ReporteTablasCobros.rpt", detailed}, {"Modelo-ReporteTablasCobRes.rpt", summary}};
}

namespace {

// The initializer runs during static initialisation, so the type is known before any report is
// asked for.
[[maybe_unused]] const bool commissionFormatRegistered = [] {
    RegisterReportProcedure("Formatos_ComisionesCV", &FORMATOS_COMISIONESCV_OJO);
    return true;
}();

}  // namespace

}  // namespace clinora::reports
