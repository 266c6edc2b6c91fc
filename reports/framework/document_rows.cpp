/*
 * Supplies document reports with view joins and name bindings for their setup, and with the work
 * done on each row. That work runs on the shared record buffers: a lookup puts its key in a buffer
 * and reads over what was there, and the sign rules rewrite CPD in place. Tax buckets need their
 * rates read first, since both ways of filling them compare against those rates. For itemised
 * documents, lineProductExempt reads the current line's product and its answer goes to addLine.
 */
#include "reports/framework/document_rows.hpp"

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/formats/formats.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::DCT;
using core::GLO;

using rt::clipped;
// Counts bytes, and a text of n or fewer comes back whole.
std::string cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// Compares the whole text, so case and blanks at the end count; an empty list gives false.
bool isOneOf(const std::string& t, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (t == c) return true;
    return false;
}

// PROCLIML comes first because the zone and the salesperson hang from it, not from the document.
std::vector<ViewJoin> documentPartyJoins(bool withSalesperson) {
    using CPDF = core::CPDOCUML_Record::F;
    using PROF = core::PROCLIML_Record::F;
    std::vector<ViewJoin> j = {
        {"CPDOCUML",
         "PROCLIML",
         core::PROCLIML_Buffer::KEYPRO01,
         {{fieldNo(CPDF::TIPREG), fieldNo(PROF::TIPREG)}, {fieldNo(CPDF::CODIGO), fieldNo(PROF::CODIGO)}}},
        {"PROCLIML",
         "ZONAS",
         core::ZONAS_Buffer::KEYZON01,
         {{fieldNo(PROF::CODZON), fieldNo(core::ZONAS_Record::F::CODZON)}}},
    };
    // The link starts at the party's CODVEN, so this is the salesperson on the party's record.
    if (withSalesperson)
        j.push_back({"PROCLIML",
                     "VENDEDORES",
                     core::VENDEDORES_Buffer::KEYVEN01,
                     {{fieldNo(PROF::CODVEN), fieldNo(core::VENDEDORES_Record::F::CODVEN)}}});
    return j;
}

// Both files hang directly from PROCLIML, so the report's view must already contain it.
std::vector<ViewJoin> partyHistoryJoins() {
    using PROF = core::PROCLIML_Record::F;
    using HPC = core::HISPROCLI_Record::F;
    using HNO = core::HISNOTAS_Record::F;
    return {
        {"PROCLIML",
         "HISPROCLI",
         core::HISPROCLI_Buffer::KEYHPC02,
         {{fieldNo(PROF::TIPREG), fieldNo(HPC::TIPREG)}, {fieldNo(PROF::CODIGO), fieldNo(HPC::CODIGO)}}},
        {"PROCLIML",
         "HISNOTAS",
         core::HISNOTAS_Buffer::KEYHIS01,
         {{fieldNo(PROF::TIPREG), fieldNo(HNO::TIPREG)}, {fieldNo(PROF::CODIGO), fieldNo(HNO::CODIGO)}}},
    };
}

void useNames(ReportSetup& s, const ReportNames& names, void (*dialogs)(rt::Bindings&)) {
    // names is held by reference and read only when the frame binds, for a run or for the
    // designer, so it must outlive the setup. dialogs is copied.
    s.bindNames = [&names, dialogs](rt::Bindings& b) {
        names.bind(b);
        bindReportScriptVariables(b);
        bindFormatFunctions(b);
        (dialogs ? dialogs : &bindRangeDialogs)(b);
    };
}

// Only the name given to TipoTran differs between reports; n comes back so that more names can be
// chained.
ReportNames& statementNames(ReportNames& n, StatementValues& v, const char* typeName) {
    return n.value("Debitos", v.Debitos)
        .value("Credito", v.Credito)
        .value("Saldo", v.Saldo)
        .text(typeName, v.TipoTran)
        .text("NumDoc", v.NumDoc);
}

void rangeNames(ReportNames& n, const char* first, const char* last) {
    ReportGlobals& g = reportGlobals();
    n.text(first, g.PROCLIDESDE).text(last, g.PROCLIHASTA);
}

void taxBucketNames(ReportNames& n, const TaxBuckets& t) {
    n.value("PorIVA_A", t.PorIVA_A)
        .value("PorIVA_B", t.PorIVA_B)
        .value("PorIVA_C", t.PorIVA_C)
        .value("Base_IVA_A", t.Base_IVA_A)
        .value("Base_IVA_B", t.Base_IVA_B)
        .value("Base_IVA_C", t.Base_IVA_C)
        .value("Monto_IVA_A", t.Monto_IVA_A)
        .value("Monto_IVA_B", t.Monto_IVA_B)
        .value("Monto_IVA_C", t.Monto_IVA_C);
}

// Needs PAR already read; the frame's run fetches it before calling onOpen.
void companyIntoNomser() { GLO.NOMSER = cut(std::string(rt::trim(core::PAR.NOMBRE.get())), 80); }

// Leaves ALM on the warehouse asked for, so a caller that needs another warehouse's record must
// read it again.
std::string warehouseName(const std::string& code) {
    core::ALM.CODIGO = code;
    return readOrClear(core::ALMACEN, core::ALM.KEYALM01) ? cut(core::ALM.NOMBRE.get(), 40) : std::string();
}

void readAuxiliary(const std::string& control) {
    core::CPA.CONTROL = control;
    readOrClear(core::CPDOCUAUX, core::CPA.KEYCPA01);
}

namespace {

void negate(data::DecimalRef& f) { f = rt::Value(-f.get()); }
void zero(data::DecimalRef& f) { f = rt::Value(rt::Decimal(0)); }

}  // namespace

// Percentages such as PORDES and PORRET change sign along with the amounts. The change is made in
// the buffer, so a second call on the same row turns everything positive again.
void negateDocumentAmounts() {
    auto& CPD = core::CPD;
    for (data::DecimalRef* f :
         {&CPD.MONTOBRU,         &CPD.MONTODES,     &CPD.PORDES,     &CPD.MONTOSUB,     &CPD.MONTOIMP,
          &CPD.PORIMP,           &CPD.MONTOPAG,     &CPD.MONTOTOT,   &CPD.MONTOSAL,     &CPD.MONTOEFE,
          &CPD.MONTOCHE,         &CPD.MONTOTAR,     &CPD.MONTOCOS,   &CPD.MONTOPAGF,    &CPD.MONTORET,
          &CPD.PORRET,           &CPD.MONTOPA,      &CPD.COMISVEN,   &CPD.COMISCOB,     &CPD.MONTODESCUENTO,
          &CPD.MONTOMANEJO,      &CPD.MONTOINTERES, &CPD.MONTOGIROS, &CPD.TOTALEXENTAS, &CPD.BASEIMPONIBLE,
          &CPD.BASEIMPONIBLEIVA, &CPD.MONTORETIMP})
        negate(*f);
}

void showOnlyWithheldTax() {
    auto& CPD = core::CPD;
    for (data::DecimalRef* f :
         {&CPD.MONTOBRU,   &CPD.MONTODES,     &CPD.PORDES,         &CPD.MONTOSUB,        &CPD.MONTOIMP,
          &CPD.MONTOPAG,   &CPD.MONTOSAL,     &CPD.MONTOEFE,       &CPD.MONTOCHE,        &CPD.MONTOTAR,
          &CPD.MONTOCOS,   &CPD.MONTOPAGF,    &CPD.MONTORET,       &CPD.PORRET,          &CPD.MONTOPA,
          &CPD.COMISVEN,   &CPD.COMISCOB,     &CPD.MONTODESCUENTO, &CPD.MONTOMANEJO,     &CPD.MONTOINTERES,
          &CPD.MONTOGIROS, &CPD.TOTALEXENTAS, &CPD.BASEIMPONIBLE,  &CPD.BASEIMPONIBLEIVA})
        zero(*f);
    // MONTOTOT is left out of the list above because it is the source here: a total of -16.00
    // gives a withheld tax of 16.00.
    CPD.MONTORETIMP = rt::Value(CPD.MONTOTOT.get().abs());
}

void TaxBuckets::readRates() {
    const auto r = core::stationTaxRates();
    PorIVA_A = r[0];
    PorIVA_B = r[1];
    PorIVA_C = r[2];
}

// The three rates stay, so one readRates can serve many documents.
void TaxBuckets::clear() {
    Base_IVA_A = Monto_IVA_A = Base_IVA_B = Monto_IVA_B = Base_IVA_C = Monto_IVA_C = rt::Decimal(0);
}

void TaxBuckets::manual(const rt::Decimal& rate, const rt::Decimal& base, const rt::Decimal& tax) {
    // Clearing before each assignment is what makes the last match win. With A and B both at 16,
    // base 100 and tax 16 go into A, then A is emptied and B holds them.
    auto only = [&](rt::Decimal& b, rt::Decimal& m) {
        clear();
        b = base;
        m = tax;
    };
    if (rate == PorIVA_A) only(Base_IVA_A, Monto_IVA_A);
    if (rate == PorIVA_B) only(Base_IVA_B, Monto_IVA_B);
    if (rate == PorIVA_C) only(Base_IVA_C, Monto_IVA_C);
}

// Unlike manual, nothing is cleared between the tests: with A and B both at 16, a line of 100 adds
// 100 to each base. Totals build up over the lines, so clear has to run between documents.
void TaxBuckets::addLine(bool exempt) {
    if (exempt) return;
    auto& DET = core::DET;
    const rt::Decimal rate = DET.IMPPOR.get();
    if (rate == PorIVA_A) Base_IVA_A += DET.TOTAL.get(), Monto_IVA_A += DET.MONTOIMP.get();
    if (rate == PorIVA_B) Base_IVA_B += DET.TOTAL.get(), Monto_IVA_B += DET.MONTOIMP.get();
    if (rate == PorIVA_C) Base_IVA_C += DET.TOTAL.get(), Monto_IVA_C += DET.MONTOIMP.get();
}

// Rates keep their sign, so later documents still match them.
void TaxBuckets::negate() {
    for (rt::Decimal* d : {&Base_IVA_A, &Monto_IVA_A, &Base_IVA_B, &Monto_IVA_B, &Base_IVA_C, &Monto_IVA_C}) *d = -*d;
}

// Call it before adding the row's amount, or the reset would drop that amount. Rows of 10 and 5
// for one party and then 7 for another run 10, 15, 7. A party that returns after another starts
// from 0 again, so rows must come grouped by party.
void PartyRun::next(rt::Decimal& balance) {
    const std::string party = core::CPD.CODIGO.get();
    // The first row only records its party, so a balance set beforehand survives it.
    if (!started) started = true, previous = party;
    if (party != previous) {
        previous = party;
        balance = rt::Decimal(0);
    }
}

// Leaves INV on the line's product. EXENTO is looked at only after a successful read, so a product
// without a record counts as taxed.
bool lineProductExempt() {
    core::INV.CODPRO = core::DET.CODPRO.get();
    return readOrClear(core::INVENTML, core::INV.KEYINV01) && core::INV.EXENTO == 1;
}

}  // namespace clinora::reports
