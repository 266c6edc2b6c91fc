/*
 * Runs the reports on sales, customer movements, commissions, salespersons and service providers.
 * Each procedure fills a ReportSetup with the driving file, its key, the joins, the names and the
 * hooks, and passes it to RunReportProcedure. The row hooks read the shared record buffers, such
 * as CPD and VEN, look up related records and write into state or globals already bound as names,
 * from which the bands print. Running balances restart when the party or salesperson changes, so
 * they depend on the key chosen. The table at the end ties the report types to their procedures.
 */
#include "reports/sales_reports/sales_reports.hpp"

#include <memory>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/clientesampliada.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/hisnotas.hpp"
#include "core/dictionary/files/hisprocli.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/files/zonas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "platform/rt/text.hpp"
#include "reports/books/book_report.hpp"
#include "reports/dialogs/range_dialogs.hpp"
#include "reports/dialogs/report_globals.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "reports/framework/document_rows.hpp"
#include "reports/framework/names.hpp"
#include "reports/inventory_reports/inventory_reports.hpp"
#include "reports/script/prompts.hpp"
#include "reports/script/script_functions.hpp"
#include "reports/script/script_variables.hpp"

namespace clinora::reports {

using core::DCT;
using core::GLO;
using Join = data::ViewManager::JoinKind;

namespace {

using CPDF = core::CPDOCUML_Record::F;
using PROF = core::PROCLIML_Record::F;

// The party kind, the observations and the company every sales report offers.
void salesHeaderNames(ReportNames& n) {
    partyKindNames(n);
    observationNames(n);
    companyNames(n);
}

// ------------------------------------------------------------ sales

std::string nameOfBank(const std::string& code) {
    // The key goes into the shared buffer before the read, so BAN is left on the bank last looked
    // up. A code that is not found gives an empty name.
    core::BAN.CODIGO = code;
    return readOrClear(core::BANCOS, core::BAN.KEYBAN01) ? clipped(core::BAN.NOMBRE.get()) : std::string();
}
std::string nameOfInstrument(const std::string& code) {
    core::TAR.CODTAR = code;
    return readOrClear(core::TIPOSTAR, core::TAR.KEYTAR01) ? clipped(core::TAR.NOMBRE.get()) : std::string();
}

// The read has to clear CAD when it finds nothing, or the row would print the additional data of
// an earlier document.
void additionalData(const std::string& id) {
    core::CAD.IDTABLAADICIONAL = id;
    readOrClear(core::CLIENTESAMPLIADA, core::CAD.KEYCAD01);
}
// Leaves the salesperson in VEN for the bands to print; the same rule holds for a code without a
// record.
void salesperson(const std::string& code) {
    core::VEN.CODVEN = code;
    readOrClear(core::VENDEDORES, core::VEN.KEYVEN01);
}

// The document's amounts by tax rate and its cost, from its lines (or as a
// manual document carries them); a return's turned negative.
void taxBuckets(SalesValues& v, const std::string& type, const std::string& control) {
    auto& CPD = core::CPD;
    // The buckets and the cost add up over lines, so they start empty for each document; types
    // outside the three below keep them so.
    v.clear();
    v.MontoCosto = rt::Decimal(0);
    if (isOneOf(type, {"FAC", "DEVxFAC", "N/D"})) {
        if (CPD.TIPODOC != 0) {
            // A manual return already carries negative amounts; its rate is
            // compared unsigned so it lands in its bucket like the invoice.
            const bool ret = type == "DEVxFAC";
            // The signs are turned to positive here because the common step below negates every
            // return. A manual return with base -100 and tax -16 goes in as 100 and 16 and comes
            // out as -100 and -16, like a return built from its lines.
            v.manual(ret ? CPD.PORIMP.get().abs() : CPD.PORIMP.get(),
                     ret ? -CPD.BASEIMPONIBLEIVA.get() : CPD.BASEIMPONIBLEIVA.get(),
                     ret ? -CPD.MONTOIMP.get() : CPD.MONTOIMP.get());
        } else {
            // Each call finds one line of the document in DET. A manual document does not come
            // this way, so its cost stays zero.
            documentLines(control, [&] {
                const bool exempt = lineProductExempt();
                v.MontoCosto = v.MontoCosto + core::DET.COSTOPRO.get();
                v.addLine(exempt);
            });
        }
        // Both branches have given positive amounts by now, so one change of sign serves manual
        // and line-based returns.
        if (type == "DEVxFAC") {
            v.negate();
            v.MontoCosto = -v.MontoCosto;
        }
    }
}

// The names of the bank and instruments the document was paid with.
void paymentNames(SalesValues& v) {
    // A name is looked up just for a form of payment with an amount. The others are not touched,
    // which is why salesDocument empties all six names first.
    auto& CPD = core::CPD;
    if (!CPD.MONTOCHE.get().isZero()) v.NOMBREBANCOCHEQUE = nameOfBank(CPD.CODBANCO.get());
    if (!CPD.MONTOTAR.get().isZero()) v.NOMBRETIPOTARJETA = nameOfInstrument(CPD.CODTAR.get());
    if (!CPD.MONTOINSTRU1.get().isZero()) {
        v.NOMBRETIPOINSTRU1 = nameOfInstrument(CPD.CODTARINSTRU1.get());
        v.NOMBREBANCOINSTRU1 = nameOfBank(CPD.CODBANINSTRU1.get());
    }
    if (!CPD.MONTOINSTRU2.get().isZero()) {
        v.NOMBRETIPOINSTRU2 = nameOfInstrument(CPD.CODTARINSTRU2.get());
        v.NOMBREBANCOINSTRU2 = nameOfBank(CPD.CODBANINSTRU2.get());
    }
}

}  // namespace

// Row hook of the sales report, where the order of steps matters. The balance is taken from the
// amounts as read, then credit notes and returns change sign in the buffer, and the tax buckets
// come after that because a manual return is expected with negative amounts. Lookups that fill the
// other buffers follow the document's own codes.
void salesDocument(SalesValues& v) {
    auto& CPD = core::CPD;
    ReportGlobals& g = reportGlobals();
    v.NOMBREBANCOCHEQUE.clear();
    v.NOMBRETIPOTARJETA.clear();
    v.NOMBRETIPOINSTRU1.clear();
    v.NOMBREBANCOINSTRU1.clear();
    v.NOMBRETIPOINSTRU2.clear();
    v.NOMBREBANCOINSTRU2.clear();
    const std::string party = CPD.CODIGO.get();
    // The first row just records its party, as there is no earlier balance to drop.
    if (!v.started) {
        v.started = true;
        v.previousParty = party;
    }
    // The balance restarts with each new party. This holds because KEYCPD02 delivers a party's
    // documents together; in another order one party would restart several times.
    if (party != v.previousParty) {
        v.previousParty = party;
        v.Saldo = rt::Decimal(0);
    }
    // The sales report always reads the customer's side.
    StatementValues s{v.Debitos, v.Credito, v.Saldo, v.Tipotran, v.NumDoc};
    // MONTOTOT is passed before negateDocumentAmounts runs, so the movement's type, and not a
    // changed sign, decides between debit and credit.
    addMovementRow(s, 1, CPD.TIPTRAN.get(), CPD.MONTOTOT.get(), CPD.NUMREF.get(), CPD.NUMDOC.get());
    // The values were worked on in a copy and go back to v, whose fields are the ones bound as
    // names.
    v.Debitos = s.Debitos, v.Credito = s.Credito, v.Saldo = s.Saldo, v.Tipotran = s.TipoTran, v.NumDoc = s.NumDoc;

    const std::string type = clipped(CPD.TIPTRAN.get());
    // A return saved by the sales windows leaves the customer's account as it
    // was: what it gives back goes out of the cash box, or is carried by the
    // credit notes it writes, which this report credits on their own rows. So
    // its row shows that total as a debit too, and the balance stays the
    // account's.
    if (type == "DEVxFAC" && CPD.TIPODOC == 0 && CPD.TIPREG == 1) {
        // With a balance of 500, a return of 100 is credited to 400 by addMovementRow, and this
        // debit brings it back to 500. Manual returns, with TIPODOC other than 0, skip this and
        // keep their effect on the balance.
        v.Debitos = CPD.MONTOTOT.get();
        v.Saldo = v.Saldo + v.Debitos;
    }
    // Credit notes and returns print negative; the stored record keeps its signs.
    if (isOneOf(type, {"DEVxFAC", "N/CxFAC", "N/CxGIRO", "N/CxN/D"})) negateDocumentAmounts();
    // A VAT-withholding credit note shows only the withheld amount.
    if (type == "N/CxFAC" && CPD.AFECTALIBRO == 0 && CPD.COMORETIMP == 1) showOnlyWithheldTax();
    GLO.DEPENTRADA = warehouseName(CPD.CODALREC.get());
    GLO.DEPSALIDA = warehouseName(CPD.CODALENT.get());
    additionalData(CPD.IDTABLAADICIONAL.get());
    salesperson(CPD.CODVEN.get());

    const std::string control = CPD.CONTROL.get();
    // RunVentas starts the flag at 0, so this extra pass over the lines is off until something
    // sets it to 1.
    if (g.DETALLEDESCRIP == 1) {
        std::string text;
        bool first = true;
        documentLines(control, [&] {
            // The comma goes before every description except the first: lines A and B give "A,B".
            text += (first ? "" : ",") + clipped(core::DET.DESCRIP1.get());
            first = false;
        });
        // Assigned even when there are no lines, so the text of the document before does not stay;
        // long lists are cut at 254.
        g.DescripProductos = cut(text, 254);
    }

    // Has to come after the sign change above, since the manual branch turns the amounts of a
    // return back from negative.
    taxBuckets(v, type, control);
    readAuxiliary(control);
    additionalData(CPD.IDTABLAADICIONAL.get());
    paymentNames(v);
}

RunOutcome RunVentas() {
    // The names and the hooks refer to this state, so it is held here until the run has returned.
    auto state = std::make_unique<SalesValues>();
    SalesValues& v = *state;
    ReportGlobals& g = reportGlobals();
    GLO.TIPREG = 1;
    // These globals outlive a run, so the flag and text left by an earlier one are reset before
    // this one starts.
    g.DETALLEDESCRIP = 0;
    g.DescripProductos.clear();
    ReportNames n;
    salesHeaderNames(n);
    // The name given here for the end date is the one the shipped sales filter uses; changing
    // either alone breaks the filter.
    periodNames(n, "FechasHasta");
    rangeNames(n, "ClienteDesde", "ClienteHasta");
    warehouseNames(n, "Depsalida");
    n.value("HORADESDE", g.HORADESDE).value("HORAHASTA", g.HORAHASTA);
    currencyNames(n);
    n.text("DescripProductos", g.DescripProductos)
        .text("Clasificador", g.Clasificador)
        .value("FechaCierre", g.FECHA_COLOMBIA);
    taxBucketNames(n, v);
    n.value("MontoCosto", v.MontoCosto)
        .value("Debitos", v.Debitos)
        .value("Credito", v.Credito)
        .value("Saldo", v.Saldo)
        .text("Tipotran", v.Tipotran)
        .text("NumDoc", v.NumDoc)
        .text("EstacionJornada", g.ESTACIONJORNADA)
        .text("NOMBREBANCOCHEQUE", v.NOMBREBANCOCHEQUE)
        .text("NOMBRETIPOTARJETA", v.NOMBRETIPOTARJETA)
        .text("NOMBRETIPOINSTRU1", v.NOMBRETIPOINSTRU1)
        .text("NOMBREBANCOINSTRU1", v.NOMBREBANCOINSTRU1)
        .text("NOMBRETIPOINSTRU2", v.NOMBRETIPOINSTRU2)
        .text("NOMBREBANCOINSTRU2", v.NOMBREBANCOINSTRU2);

    ReportSetup s;
    s.type = "Ventas";
    s.primary = "CPDOCUML";
    // Party, then each originating document followed by those applied to it:
    // the order the running balance reads.
    s.order = core::CPDOCUML_Buffer::KEYCPD02;
    s.joins = documentPartyJoins(true);
    // Files the hooks read by themselves, beside the joined ones: the additional data, the
    // auxiliary record, banks, instruments, lines, products and warehouses.
    s.others = {"PARAMEML", "CLIENTESAMPLIADA", "CPDOCUAUX", "BANCOS", "TIPOSTAR", "DETMOVML", "INVENTML", "ALMACEN"};
    useNames(s, n);
    // Adds a script function to the binder that useNames installed. The earlier binder is copied
    // into the lambda before it is replaced, so useNames has to be called first; reading
    // s.bindNames inside the lambda would make it call itself.
    s.bindNames = [base = s.bindNames](rt::Bindings& b) {
        base(b);
        b.bindFunction("Detalledescripcion", 0, rt::ExprType::String,
                       [](auto) { return rt::Value(Detalledescripcion()); });
    };
    // The rates are read once at opening, before the first document is sorted into its buckets by
    // rate.
    s.onOpen = [&v] { v.readRates(); };
    // A filter asks its dates once, not for every document it reads.
    s.prepare = [](report::Definition& d) { callOnceBeforeRows(d, {{"SelecFechas", SFec}, {"SFec", SFec}}); };
    s.perRecord = [&v] { salesDocument(v); };
    return RunReportProcedure(s);
}

void VENTAS() { RunVentas(); }

// ------------------------------------------------------------ customers

ReportSetup customerMasterSetup() {
    // Describes the customer listing without running it. The setup is returned to the caller, so
    // it must not depend on anything local to this function.
    ReportSetup s;
    s.type = "Clientes";
    s.primary = "PROCLIML";
    s.order = core::PROCLIML_Buffer::KEYPRO01;
    // One row per party: the additional data, statistics and notes joined
    // are the party's first, so a listing never repeats a party.
    s.joins = {
        {"PROCLIML",
         "CLIENTESAMPLIADA",
         core::CLIENTESAMPLIADA_Buffer::KEYCAD02,
         {{fieldNo(PROF::CODIGO), fieldNo(core::CLIENTESAMPLIADA_Record::F::CODIGO)}}},
    };
    // The history joins are moved in between the additional data and the lookups of zone and
    // salesperson.
    for (ViewJoin& j : partyHistoryJoins()) s.joins.push_back(std::move(j));
    s.joins.insert(s.joins.end(), {
                                      {"PROCLIML",
                                       "ZONAS",
                                       core::ZONAS_Buffer::KEYZON01,
                                       {{fieldNo(PROF::CODZON), fieldNo(core::ZONAS_Record::F::CODZON)}}},
                                      {"PROCLIML",
                                       "VENDEDORES",
                                       core::VENDEDORES_Buffer::KEYVEN01,
                                       {{fieldNo(PROF::CODVEN), fieldNo(core::VENDEDORES_Record::F::CODVEN)}}},
                                  });
    s.others = {"PARAMEML"};
    s.countFile = "CLIENTESAMPLIADA";
    // Built on the first call and kept, because the setup is used after this function has
    // returned. The dates refer to GLO, so later runs still see current values.
    static const ReportNames names = [] {
        ReportNames n;
        partyKindNames(n);
        currencyNames(n);
        n.value("FechaDesde", GLO.FECHADESDE).value("FechaHasta", GLO.FECHAHASTA);
        return n;
    }();
    useNames(s, names);
    return s;
}

// ------------------------------------------------------------ customer movements

namespace {

// The payments ("PAGxFAC") and credit notes ("N/CxFAC") applied to an
// invoice, through the alias so the view's buffer stays as it is.
void appliedTotals(const std::string& control, rt::Decimal& payments, rt::Decimal& creditNotes) {
    // Adds to the totals it is given, so the caller sets them to zero first. An invoice with
    // payments of 30 and 20 and a credit note of 10 yields payments 50 and creditNotes 10; applied
    // documents of other types are passed over.
    auto& ACP = core::ACP;
    data::RecordFile& f = core::CPDALIAS.file();
    ACP.CONTROLDOC = control;
    ACP.CONTROL = "";
    // When the file cannot be positioned nothing is added, and the totals stay as the caller set
    // them.
    if (f.setKeyFrom(ACP.KEYCPD11) != 0) return;
    // KEYCPD11 keeps the documents applied to one control together, so the first row with another
    // CONTROLDOC ends the search, as does the end of the file.
    while (f.next() == 0 && ACP.CONTROLDOC.get() == control) {
        const std::string t = clipped(ACP.TIPTRAN.get());
        if (t == "PAGxFAC") payments += ACP.MONTOTOT.get();
        if (t == "N/CxFAC") creditNotes += ACP.MONTOTOT.get();
    }
}

// What has to survive from one row to the next: the running statement, the party it belongs to and
// whether a row has been seen.
struct MovementState {
    StatementValues statement;
    std::string previousParty;
    bool started = false;
};

}  // namespace

RunOutcome RunMovimientosClientes() {
    auto state = std::make_unique<MovementState>();
    MovementState& m = *state;
    ReportGlobals& g = reportGlobals();
    // Sets the customer's side; the row hook reads it back to choose how a movement is counted.
    GLO.TIPREG = 1;
    ReportNames n;
    documentGlobalNames(n);
    salesHeaderNames(n);
    periodNames(n, "FechaHasta");
    rangeNames(n, "ClienteDesde", "ClienteHasta");
    currencyNames(n);
    statementNames(n, m.statement);
    // The same range is offered under a second pair of names, so a definition may use either.
    rangeNames(n, "ProCliDesde", "ProCliHasta");
    n.text("Clasificador", g.Clasificador).value("TotalPAGFAC", g.TotalPAGFAC).value("TotalNCFAC", g.TotalNCFAC);

    ReportSetup s;
    s.type = "Movimientos_Clientes";
    s.primary = "CPDOCUML";
    s.order = core::CPDOCUML_Buffer::KEYCPD02;
    // One lookup each by the document's own code: the retention concept, the payment instrument
    // and the bank.
    s.joins = {
        {"CPDOCUML",
         "CONCEPTOSRET",
         core::CONCEPTOSRET_Buffer::KEYRET01,
         {{fieldNo(CPDF::CODRET), fieldNo(core::CONCEPTOSRET_Record::F::CODRET)}}},
        {"CPDOCUML",
         "TIPOSTAR",
         core::TIPOSTAR_Buffer::KEYTAR01,
         {{fieldNo(CPDF::CODTAR), fieldNo(core::TIPOSTAR_Record::F::CODTAR)}}},
        {"CPDOCUML",
         "BANCOS",
         core::BANCOS_Buffer::KEYBAN01,
         {{fieldNo(CPDF::CODBANCO), fieldNo(core::BANCOS_Record::F::CODIGO)}}},
    };
    for (ViewJoin& j : documentPartyJoins(false)) s.joins.push_back(std::move(j));
    // CPDALIAS is opened for appliedTotals, which searches the documents while the report is still
    // walking through them in CPDOCUML.
    s.others = {"PARAMEML", "CLIENTESAMPLIADA", "CPDOCUAUX", "VENDEDORES", "CPDALIAS"};
    useNames(s, n);
    s.perRecord = [&m, &g] {
        auto& CPD = core::CPD;
        const std::string party = CPD.CODIGO.get();
        if (!m.started) m.started = true, m.previousParty = party;
        // Same restart as in the sales report, and it relies on the same key order.
        if (party != m.previousParty) {
            m.previousParty = party;
            m.statement.Saldo = rt::Decimal(0);
        }
        const int side = GLO.TIPREG;
        addMovementRow(m.statement, side, CPD.TIPTRAN.get(), CPD.MONTOTOT.get(), CPD.NUMREF.get(), CPD.NUMDOC.get());
        if (side == 1) {
            // Cleared on each row, because appliedTotals adds and is called for invoices alone; a
            // payment or credit note row then shows zero instead of the totals of the invoice
            // before it.
            g.TotalPAGFAC = g.TotalNCFAC = rt::Decimal(0);
            if (clipped(CPD.TIPTRAN.get()) == "FAC") appliedTotals(CPD.CONTROL.get(), g.TotalPAGFAC, g.TotalNCFAC);
        }
        readAuxiliary(CPD.CONTROL.get());
        additionalData(CPD.IDTABLAADICIONAL.get());
        salesperson(CPD.CODVEN.get());
    };
    return RunReportProcedure(s);
}

void MOVIMIENTOS_CLIENTES() { RunMovimientosClientes(); }

// ------------------------------------------------------------ commissions

namespace {

// What both commission reports offer: the document globals, the party kind,
// the company, the commission columns, the dates and the currency.
void commissionNames(ReportNames& n, StatementValues& v) {
    documentGlobalNames(n);
    salesHeaderNames(n);
    statementNames(n, v);
    periodNames(n, "FechaHasta");
    currencyNames(n);
}

}  // namespace

RunOutcome RunComisiones() {
    // Lives outside the row hook so that the total and the current salesperson carry over from row
    // to row.
    struct State {
        StatementValues statement;
        std::string current = "0";
        bool started = false;
    };
    auto state = std::make_unique<State>();
    State& c = *state;
    GLO.TIPREG = 1;
    ReportNames n;
    commissionNames(n, c.statement);

    ReportSetup s;
    s.type = "Comisiones";
    s.primary = "CPDOCUML";
    s.order = core::CPDOCUML_Buffer::KEYCPD05;  // by salesperson: the running total restarts at each
    // Takes just the first of the party joins; the salesperson is read by the hook instead.
    s.joins = {documentPartyJoins(false).front()};
    s.others = {"PARAMEML", "VENDEDORES"};
    useNames(s, n);
    s.onOpen = companyIntoNomser;
    s.perRecord = [&c] {
        auto& CPD = core::CPD;
        const std::string seller = CPD.CODVEN.get();
        // A document without a salesperson earns no commission: it leaves the running total and
        // the current salesperson untouched.
        if (rt::blank(seller)) return;
        if (!c.started) c.started = true, c.current = seller;
        StatementValues& v = c.statement;
        if (c.current != seller) {
            c.current = seller;
            v.Saldo = rt::Decimal(0);
        }
        if (GLO.TIPREG == 1) {
            const std::string t = clipped(CPD.TIPTRAN.get());
            const std::string numref = clipped(CPD.NUMREF.get()), numdoc = clipped(CPD.NUMDOC.get());
            bool row = true;
            if (t == "FAC") {
                // An invoice shows its sale commission in the debit column and nothing in the
                // credit column.
                v.Debitos = CPD.COMISVEN.get(), v.Credito = rt::Decimal(0), v.NumDoc = numref, v.TipoTran = t;
            } else if (t == "DEVxFAC") {
                // A return carries both commissions, each with the sign it is stored with.
                v.Debitos = CPD.COMISVEN.get(), v.Credito = CPD.COMISCOB.get(), v.NumDoc = numref;
                v.TipoTran = "  " + t;
            } else if (t == "PAGxFAC") {
                v.Debitos = rt::Decimal(0), v.Credito = CPD.COMISCOB.get();
                // A payment is shown by its own document number, or by the reference when that is
                // empty.
                v.NumDoc = numdoc.empty() ? numref : numdoc;
                v.TipoTran = "  " + t;
            } else {
                // Other types neither fill the columns nor move the total; their salesperson is
                // still read below.
                row = false;
            }
            if (row) {
                v.NumDoc = cut(v.NumDoc, 15);
                // The two leading spaces set returns and payments in under the invoices, and "
                // PAGxFAC" has 9 characters, so the cut at 10 keeps it whole.
                v.TipoTran = cut(v.TipoTran, 10);
                // Both columns are added, unlike a customer's balance, where a credit lowers it:
                // 40 for a sale and then 15 for its collection give 55.
                v.Saldo = v.Debitos + v.Credito + v.Saldo;
            }
        }
        salesperson(seller);
    };
    return RunReportProcedure(s);
}

void COMISIONES() { RunComisiones(); }

// The lines with their header and party; the salesperson is the header's,
// read for each line. The commissions are the stored ones: the procedure
// computes none, its commission columns stay as they start.
RunOutcome RunComisionesVentas() {
    using DETF = core::DETMOVML_Record::F;
    // Gives the commission names a place to read from; no hook writes to it.
    auto values = std::make_unique<StatementValues>();
    GLO.TIPREG = 1;
    ReportNames n;
    commissionNames(n, *values);
    n.text("Nombreprecio1", GLO.TITPRECIO1).text("Nombreprecio2", GLO.TITPRECIO2).text("Nombreprecio3", GLO.TITPRECIO3);

    ReportSetup s;
    s.type = "ComisionesVentas";
    s.primary = "DETMOVML";
    s.order = core::DETMOVML_Buffer::KEYDET01;
    // The line finds its header by CONTROL first, because the party join that follows starts from
    // the header.
    s.joins = {
        {"DETMOVML", "CPDOCUML", core::CPDOCUML_Buffer::KEYCPD01, {{fieldNo(DETF::CONTROL), fieldNo(CPDF::CONTROL)}}},
        documentPartyJoins(false).front()};
    s.others = {"PARAMEML", "VENDEDORES"};
    useNames(s, n);
    s.onOpen = companyIntoNomser;
    // Runs after the joins have brought the header into CPD, so VEN follows the line's document.
    s.perRecord = [] { salesperson(core::CPD.CODVEN.get()); };
    return RunReportProcedure(s);
}

void COMISIONESVENTAS() { RunComisionesVentas(); }

// ------------------------------------------------------------ listings

namespace {

// Builds the setup for three listings. Two types are matched by name and everything else gets the
// service provider movements, so a new listing type needs its own branch here.
ReportSetup listingSetup(const std::string& type) {
    using DETF = core::DETMOVML_Record::F;
    ReportSetup s;
    s.type = type;
    s.others = {"PARAMEML"};
    // One set of names serves the three types and is static because the setup leaves this
    // function.
    static const ReportNames names = [] {
        ReportNames n;
        currencyNames(n);
        periodNames(n, "FechaHasta");
        rangeNames(n, "ServidorDesde", "ServidorHasta");
        return n;
    }();
    if (type == "Servidores") {
        s.primary = "SERVIDORES";
        s.order = core::SERVIDORES_Buffer::KEYSVD01;
    } else if (type == "VendedoresCobradores") {
        s.primary = "VENDEDORES";
        s.order = core::VENDEDORES_Buffer::KEYVEN01;
    } else {
        // The lines by service provider, each with its salesperson, product,
        // provider and header.
        s.primary = "DETMOVML";
        s.order = core::DETMOVML_Buffer::KEYDET06;
        // The salesperson is taken from the line's own CODVEN, whereas RunComisionesVentas takes
        // the one of the header.
        s.joins = {
            {"DETMOVML",
             "VENDEDORES",
             core::VENDEDORES_Buffer::KEYVEN01,
             {{fieldNo(DETF::CODVEN), fieldNo(core::VENDEDORES_Record::F::CODVEN)}}},
            {"DETMOVML",
             "INVENTML",
             core::INVENTML_Buffer::KEYINV01,
             {{fieldNo(DETF::CODPRO), fieldNo(core::INVENTML_Record::F::CODPRO)}}},
            {"DETMOVML",
             "SERVIDORES",
             core::SERVIDORES_Buffer::KEYSVD01,
             {{fieldNo(DETF::CODSER), fieldNo(core::SERVIDORES_Record::F::CODSER)}}},
            {"DETMOVML",
             "CPDOCUML",
             core::CPDOCUML_Buffer::KEYCPD01,
             {{fieldNo(DETF::CONTROL), fieldNo(CPDF::CONTROL)}}},
        };
    }
    useNames(s, names);
    if (type == "Movimiento_Servidores")
        s.bindNames = [base = s.bindNames](rt::Bindings& b) {
            // The common names are bound first, then the function is added; it is registered with
            // one argument, which a[0] relies on.
            base(b);
            b.bindFunction("AtributoxProducto", 1, rt::ExprType::String,
                           [](std::span<const rt::Value> a) { return rt::Value(ATRIBUTO_PRODUCTO(a[0].toString())); });
        };
    return s;
}

}  // namespace

// These listings have no row hook: their columns come straight from the driving file and its
// joins.
RunOutcome RunListing(const std::string& type) { return RunReportProcedure(listingSetup(type)); }

void SERVIDORES() { RunListing("Servidores"); }
void MOVIMIENTO_SERVIDORES() { RunListing("Movimiento_Servidores"); }
void VENDEDORESCOBRADORES() { RunListing("VendedoresCobradores"); }

namespace {

// The strings must equal the type set in each ReportSetup and in the shipped definitions, as a
// report is found by that text. The table is filled during static initialisation.
[[maybe_unused]] const bool salesReportsRegistered = RegisterReportProcedures({
    {"Ventas", &VENTAS},
    {"Movimientos_Clientes", &MOVIMIENTOS_CLIENTES},
    {"Comisiones", &COMISIONES},
    {"Servidores", &SERVIDORES},
    {"Movimiento_Servidores", &MOVIMIENTO_SERVIDORES},
    {"VendedoresCobradores", &VENDEDORESCOBRADORES},
    {"ComisionesVentas", &COMISIONESVENTAS},
});

}  // namespace

}  // namespace clinora::reports
