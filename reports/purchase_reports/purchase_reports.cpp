/*
 * Runs the purchasing, payables, category, stock and pending-delivery reports. A run procedure
 * describes its report in a ReportSetup (primary file, key order, joins, hooks) and hands it to
 * RunReportProcedure; the document reports also bind names to values that their per-record hook
 * refreshes. Those hooks work on the shared record buffer core::CPD and on GLO, so the order of
 * their steps matters: a step that changes an amount in the buffer is seen by the steps after it.
 * The table at the end ties the report types to their procedures when the program loads.
 */
#include "reports/purchase_reports/purchase_reports.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/document_vat.hpp"
#include "platform/rt/date.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/script/script_functions.hpp"

namespace clinora::reports {

using core::GLO;

namespace {

using CPDF = core::CPDOCUML_Record::F;
using DETF = core::DETMOVML_Record::F;

void partyAndCompanyNames(ReportNames& n) {
    partyKindNames(n);
    observationNames(n);
    companyNames(n);
}

// The caller gives the bound names because the reports spell them differently: the closing date is
// "FechasHasta" in Compras and "FechaHasta" in the other two. Definitions refer to these exact
// spellings.
void periodAndSupplierNames(ReportNames& n, const char* to, const char* first, const char* last) {
    periodNames(n, to);
    rangeNames(n, first, last);
}

ViewJoin withholdingConcept() {
    return {"CPDOCUML",
            "CONCEPTOSRET",
            core::CONCEPTOSRET_Buffer::KEYRET01,
            {{fieldNo(CPDF::CODRET), fieldNo(core::CONCEPTOSRET_Record::F::CODRET)}}};
}

// The VAT withholding voucher of an invoice: the last withholding note
// applied to it, as year, month and the note's number in seven digits.
void withholdingVoucher(PurchaseValues& v, const std::string& control) {
    // The walk goes through the alias CDPALIAS2 and its own buffer, so the CPDOCUML record being
    // printed stays in place. It ends at the first note with another CONTROLDOC and so relies on
    // the key keeping a document's notes together.
    auto& A = core::ACDP2;
    data::RecordFile& f = core::CDPALIAS2.file();
    A.CONTROLDOC = control;
    A.CONTROL = "";
    if (f.setKeyFrom(A.KEYCPD11) != 0) return;
    while (f.next() == 0 && A.CONTROLDOC.get() == control) {
        if (clipped(A.TIPTRAN.get()) != "N/DxRET") continue;
        if (A.DESCRIP1.get().find("N/D por retención") == std::string::npos) continue;
        const std::int32_t day = A.FECEMIS;
        char text[32];
        // A note of March 2024 numbered 123 gives "2024030000123". The seven digits are a minimum:
        // a longer number is written whole, and a number that doesn't begin with digits counts as
        // 0.
        std::snprintf(text, sizeof text, "%04d%02d%07ld", rt::year(day), rt::month(day),
                      std::strtol(clipped(A.NUMDOC.get()).c_str(), nullptr, 10));
        // The loop goes on after a match, so a later note replaces both number and date, which
        // keeps the two from the same note. With no match neither is touched; the caller empties
        // them beforehand.
        v.NRORETENCIONIVA = text;
        v.FECRETENCIONIVA = day;
    }
}

void saving(PurchaseValues& v) {
    auto& CPD = core::CPD;
    // The percentage applies to the balance less what is in transit: a balance of 1000 with 200 in
    // transit at 5 percent saves 40.
    v.Ahorro = (CPD.MONTOSAL.get() - CPD.MONTONCTRANSITO.get()) * (CPD.PORFIN1.get() / rt::Decimal(100));
}

// Puts the document's three remarks into GLO, cut to 40 characters. A document without remarks
// sets them empty, so those of the previous document don't print again.
void observations(const std::string& control) {
    core::OBS.CONTROL = control;
    const bool found = readOrClear(core::OBSERVACIONES, core::OBS.KEYOBS01);
    GLO.OBS1 = found ? cut(core::OBS.OBS1.get(), 40) : std::string();
    GLO.OBS2 = found ? cut(core::OBS.OBS2.get(), 40) : std::string();
    GLO.OBS3 = found ? cut(core::OBS.OBS3.get(), 40) : std::string();
}

// The reduced and luxury rates' fields, which a note over part of a document
// of several rates fills with its shares of them.
std::array<data::DecimalRef*, 4> otherRateFields() {
    // These point into the live CPD buffer, so writing through them changes the current record's
    // amounts for the steps that follow.
    auto& CPD = core::CPD;
    return {&CPD.BASEIMPONIBLER, &CPD.MONTOIMPR, &CPD.BASEIMPONIBLEL, &CPD.MONTOIMPL};
}

// A manual document by its rates, as the purchase book reads it: the general
// one under the station rate it matches, then the reduced and luxury shares
// it carries each under its own (the last of equal station rates wins).
void manualByRates(TaxBuckets& v) {
    auto& CPD = core::CPD;
    // Rates are taken without their sign, so a negative one still matches the station's rate;
    // bases and taxes keep theirs.
    v.manual(CPD.PORIMP.get().abs(), CPD.BASEIMPONIBLEIVA.get(), CPD.MONTOIMP.get());
    const core::VatAmounts shares[] = {{CPD.PORIMPR.get().abs(), CPD.BASEIMPONIBLER.get(), CPD.MONTOIMPR.get()},
                                       {CPD.PORIMPL.get().abs(), CPD.BASEIMPONIBLEL.get(), CPD.MONTOIMPL.get()}};
    for (const core::VatAmounts& r : shares) {
        if (!r.carried()) continue;
        auto add = [&](rt::Decimal& base, rt::Decimal& tax) { base += r.base, tax += r.tax; };
        // Tested from C back to A: with A at 16 and both B and C at 8, a share at 8 goes into C
        // alone. A share whose rate equals none of the three adds to no bucket.
        if (r.rate == v.PorIVA_C)
            add(v.Base_IVA_C, v.Monto_IVA_C);
        else if (r.rate == v.PorIVA_B)
            add(v.Base_IVA_B, v.Monto_IVA_B);
        else if (r.rate == v.PorIVA_A)
            add(v.Base_IVA_A, v.Monto_IVA_A);
    }
}

}  // namespace

// Per-record hook of Compras. It first adds the statement row, then adjusts signs in the buffer,
// then fills the tax buckets from the adjusted amounts, and last reads the auxiliary record,
// saving and remarks.
void purchaseDocument(PurchaseValues& v) {
    auto& CPD = core::CPD;
    v.party.next(v.statement.Saldo);
    // Added before the sign changes below, so the statement row takes the total as it is stored.
    addMovementRow(v.statement, 0, CPD.TIPTRAN.get(), CPD.MONTOTOT.get(), CPD.NUMREF.get(), CPD.NUMDOC.get());

    const std::string type = clipped(CPD.TIPTRAN.get());
    // Returns and notes against the supplier print negative.
    // A note's reduced and luxury shares are signed and cleared with its general one.
    if (isOneOf(type, {"DEVxFAC", "N/DxFAC", "N/DxGIRO", "N/DxN/D", "N/DxIMP", "N/DxRET"})) {
        negateDocumentAmounts();
        for (data::DecimalRef* f : otherRateFields()) *f = -f->get();
    }
    // For a note outside the book that only carries withheld tax, the reduced and luxury shares
    // are zeroed here, before manualByRates reads them, so they add nothing to the buckets.
    if (type == "N/DxFAC" && CPD.AFECTALIBRO == 0 && CPD.COMORETIMP == 1) {
        showOnlyWithheldTax();
        for (data::DecimalRef* f : otherRateFields()) *f = rt::Decimal(0);
    }
    GLO.DEPENTRADA = warehouseName(CPD.CODALREC.get());
    GLO.DEPSALIDA = warehouseName(CPD.CODALENT.get());

    const std::string control = CPD.CONTROL.get();
    // The values object lasts the whole run, so the previous document's taxes and voucher must go
    // first: withholdingVoucher writes only when it finds a note, and types outside the list below
    // fill no bucket.
    v.clear();
    v.NRORETENCIONIVA.clear();
    v.FECRETENCIONIVA = 0;
    if (type == "FAC") withholdingVoucher(v, control);
    if (isOneOf(type, {"FAC", "DEVxFAC", "N/C", "N/DxFAC"})) {
        // A document with a nonzero TIPODOC takes its taxes from its own header fields; with zero
        // they are summed from its detail lines, one addLine call for each.
        if (CPD.TIPODOC != 0)
            manualByRates(v);
        else
            documentLines(control, [&] { v.addLine(lineProductExempt()); });
        if (type == "DEVxFAC") v.negate();
    }
    readAuxiliary(control);
    saving(v);
    observations(control);
}

// Per-record hook of the supplier movements: the statement row, the auxiliary record and the
// saving, with no sign change and no tax buckets. It passes GLO.TIPREG on, which the run procedure
// sets to 0 beforehand.
void supplierMovement(PurchaseValues& v) {
    auto& CPD = core::CPD;
    v.party.next(v.statement.Saldo);
    addMovementRow(v.statement, GLO.TIPREG, CPD.TIPTRAN.get(), CPD.MONTOTOT.get(), CPD.NUMREF.get(), CPD.NUMDOC.get());
    readAuxiliary(CPD.CONTROL.get());
    saving(v);
}

RunOutcome RunCompras() {
    // The bound names and the hooks refer into this object, so it has to live until
    // RunReportProcedure returns.
    auto state = std::make_unique<PurchaseValues>();
    PurchaseValues& v = *state;
    GLO.TIPREG = 0;
    ReportNames n;
    partyAndCompanyNames(n);
    periodAndSupplierNames(n, "FechasHasta", "ProveedorDesde", "ProveedorHasta");
    warehouseNames(n, "DepSalida");
    currencyNames(n);
    n.value("Ahorro", v.Ahorro);
    statementNames(n, v.statement);
    taxBucketNames(n, v);
    n.text("NRORETENCIONIVA", v.NRORETENCIONIVA).value("FECRETENCIONIVA", v.FECRETENCIONIVA);
    ReportSetup s;
    s.type = "Compras";
    s.primary = "CPDOCUML";
    // Party, then each originating document followed by those applied to it.
    s.order = core::CPDOCUML_Buffer::KEYCPD02;
    // Only the first party join is taken here, while the movements report adds the whole list.
    s.joins = {withholdingConcept(), documentPartyJoins(false).front()};
    // Files the hook reads by itself, outside the joins: CDPALIAS2 for the voucher, OBSERVACIONES
    // for the remarks, ALMACEN for the warehouse names.
    s.others = {"PARAMEML", "CDPALIAS2", "DETMOVML", "INVENTML", "ALMACEN", "OBSERVACIONES", "CPDOCUAUX"};
    useNames(s, n);
    // The station's rates are loaded on opening because manualByRates compares each share with
    // them.
    s.onOpen = [&v] { v.readRates(); };
    s.perRecord = [&v] { purchaseDocument(v); };
    return RunReportProcedure(s);
}

void COMPRAS() { RunCompras(); }

RunOutcome RunMovimientoProveedores() {
    auto state = std::make_unique<PurchaseValues>();
    PurchaseValues& v = *state;
    GLO.TIPREG = 0;
    ReportNames n;
    documentGlobalNames(n);
    statementNames(n, v.statement);
    partyAndCompanyNames(n);
    periodAndSupplierNames(n, "FechaHasta", "ProCliDesde", "ProCliHasta");
    currencyNames(n);
    n.value("Ahorro", v.Ahorro);
    ReportSetup s;
    s.type = "Movimiento_Proveedores";
    s.primary = "CPDOCUML";
    s.order = core::CPDOCUML_Buffer::KEYCPD02;
    s.joins = {withholdingConcept(),
               {"CPDOCUML",
                "TIPOSTAR",
                core::TIPOSTAR_Buffer::KEYTAR01,
                {{fieldNo(CPDF::CODTAR), fieldNo(core::TIPOSTAR_Record::F::CODTAR)}}},
               {"CPDOCUML",
                "BANCOS",
                core::BANCOS_Buffer::KEYBAN01,
                {{fieldNo(CPDF::CODBANCO), fieldNo(core::BANCOS_Record::F::CODIGO)}}}};
    for (ViewJoin& j : documentPartyJoins(true)) s.joins.push_back(std::move(j));
    s.others = {"PARAMEML", "CPDOCUAUX"};
    useNames(s, n);
    s.perRecord = [&v] { supplierMovement(v); };
    return RunReportProcedure(s);
}

void MOVIMIENTO_PROVEEDORES() { RunMovimientoProveedores(); }

RunOutcome RunDepartamentos() {
    ReportSetup s;
    s.type = "Departamentos";
    s.primary = "DEPARTML";
    s.order = core::DEPARTML_Buffer::KEYDEP01;
    s.others = {"PARAMEML"};
    return RunReportProcedure(s);
}

void DEPARTAMENTOS() { RunDepartamentos(); }

ReportSetup supplierMasterSetup() {
    ReportSetup s;
    s.type = "Proveedores";
    s.primary = "PROCLIML";
    s.order = core::PROCLIML_Buffer::KEYPRO01;
    s.joins = partyHistoryJoins();
    s.others = {"PARAMEML"};
    s.countFile = "HISPROCLI";
    // Built once and kept for the life of the program, since the setup goes back to the caller and
    // is run after this function has ended.
    static const ReportNames names = [] {
        ReportNames n;
        partyKindNames(n);
        currencyNames(n);
        return n;
    }();
    useNames(s, names);
    return s;
}

// ------------------------------------------------------------ products

RunOutcome RunProductReport(const std::string& type) {
    ReportSetup s = productMasterSetup(type);
    // The product master offers its pages to the word processor; the serials do not.
    s.wordQuestion = type == "Inventario";
    if (type == "InventarioSeriales") {
        using INVF = core::INVENTML_Record::F;
        // The serial numbers in stock, each with its product, the product's
        // import costs and first category.
        std::vector<ViewJoin> productJoins = std::move(s.joins);
        s.primary = "SERIALES";
        s.order = core::SERIALES_Buffer::KEYSER02;
        s.joins = {{"SERIALES",
                    "INVENTML",
                    core::INVENTML_Buffer::KEYINV01,
                    {{fieldNo(core::SERIALES_Record::F::CODPRO), fieldNo(INVF::CODPRO)}}}};
        for (ViewJoin& j : productJoins) s.joins.push_back(std::move(j));
    }
    return RunReportProcedure(s);
}

void INVENTARIO() { RunProductReport("Inventario"); }
void INVENTARIOSERIALES() { RunProductReport("InventarioSeriales"); }

// ------------------------------------------------------------ pending documents

RunOutcome RunMovimientoPendiente() {
    auto state = std::make_unique<StatementValues>();
    StatementValues& v = *state;
    ReportGlobals& g = reportGlobals();
    ReportNames n;
    documentGlobalNames(n);
    statementNames(n, v);
    partyAndCompanyNames(n);
    n.text("GLO:NOMSER", GLO.NOMSER).value("ResumidoDetallado", GLO.RESDET);
    warehouseNames(n, "Depsalida");
    n.text("Vendedor", g.PROCLIDESDE);
    periodNames(n, "FechaHasta");
    n.text("NumeroODC", g.NUMEROODC);
    inventoryRangeNames(n);
    categoryNames(n);
    currencyNames(n);
    ReportSetup s;
    s.type = "Movimiento_Pendiente";
    s.wordQuestion = true;
    s.primary = "CPDOCUML";
    s.order = core::CPDOCUML_Buffer::KEYCPD01;
    using AMPF = core::AMPLIADA_Record::F;
    // A note's lines are joined as children, so the report advances line by line and a note with
    // three lines comes up three times.
    s.joins = {{"CPDOCUML",
                "DETMOVML",
                core::DETMOVML_Buffer::KEYDET01,
                {{fieldNo(CPDF::CONTROL), fieldNo(DETF::CONTROL)}},
                data::ViewManager::JoinKind::Child},
               {"DETMOVML",
                "AMPLIADA",
                core::AMPLIADA_Buffer::KEYAMP01,
                {{fieldNo(DETF::CONTROL), fieldNo(AMPF::CONTROL)}, {fieldNo(DETF::FECHORA), fieldNo(AMPF::FECHORA)}},
                data::ViewManager::JoinKind::Child},
               {"DETMOVML",
                "INVENTML",
                core::INVENTML_Buffer::KEYINV01,
                {{fieldNo(DETF::CODPRO), fieldNo(core::INVENTML_Record::F::CODPRO)}}}};
    for (ViewJoin& j : documentPartyJoins(true)) s.joins.push_back(std::move(j));
    // The joins above hold positions 0 to 2, so position 4 is the second one from
    // documentPartyJoins. Adding or removing a join above, or reordering that function's list,
    // means changing this number.
    s.joins.erase(s.joins.begin() + 4);  // the party's zone is not read here
    s.others = {"PARAMEML", "CPDOCUAUX", "ALMACEN"};
    useNames(s, n, [](rt::Bindings& b) {
        bindRangeDialogs(b);  // "Parametros"
        bindInventoryOptionWindows(b);
    });
    s.onOpen = [&v] {
        companyIntoNomser();
        v.Saldo = rt::Decimal(0);
        // The delivery notes settled since the last run show closed in this one.
        CloseDeliveredNotes(1);
        CloseDeliveredNotes(0);
    };
    s.prepare = [](report::Definition& d) { restyleCompanyName(d, false); };
    s.perRecord = [&v] {
        auto& CPD = core::CPD;
        GLO.DEPENTRADA = warehouseName(CPD.CODALREC.get());
        GLO.DEPSALIDA = warehouseName(CPD.CODALENT.get());
        addStatementRow(v, GLO.TIPREG, CPD.TIPTRAN.get(), CPD.MONTOTOT.get(), CPD.NUMREF.get(), CPD.NUMDOC.get(),
                        false);
        readAuxiliary(CPD.CONTROL.get());
    };
    return RunReportProcedure(s);
}

void MOVIMIENTO_PENDIENTE() { RunMovimientoPendiente(); }

namespace {

// Initialising this constant is what registers the procedures, when the program loads; its value
// is read nowhere, hence maybe_unused. Each key must equal the type its procedure runs under.
[[maybe_unused]] const bool purchaseReportsRegistered = RegisterReportProcedures({
    {"Compras", &COMPRAS},
    {"Movimiento_Proveedores", &MOVIMIENTO_PROVEEDORES},
    {"Departamentos", &DEPARTAMENTOS},
    {"Inventario", &INVENTARIO},
    {"InventarioSeriales", &INVENTARIOSERIALES},
    {"Movimiento_Pendiente", &MOVIMIENTO_PENDIENTE},
});

}  // namespace

}  // namespace clinora::reports
