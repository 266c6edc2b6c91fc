/*
 * Sets up three reprint windows of supplier documents, each by filling an Options record and
 * handing it to core::reprint::run. supplierReprint() gives what they share; each window then adds
 * its kinds and summary lines and, for the labels, another print routine. The amounts are
 * callbacks reading the CPD buffer, so they show the record that is current when they are called.
 */
#include "purchases/reprint/reprint.hpp"

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/reprint/reprint.hpp"
#include "core/products/support.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/text.hpp"
#include "purchases/module.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::purchases {

using core::ACP;
using core::CPD;
using core::DCT;
using core::GLO;

namespace {

using core::reprint::Options;
using core::reprint::SummaryLine;

// The station's format of each kind, the shipped one where it names none.
void printDocument(const std::string& kind) {
    // Pairs a document's kind with the key of its format. A kind without a row prints nothing, so
    // a kind added to a window that prints through here needs a row too.
    const std::pair<const char*, const char*> formats[] = {
        {"FAC", "compra"},    {"DEVxFAC", "devolucioncompra"},   {"N/E", "notaentregacompra"}, {"PED", "ordendecompra"},
        {"SOL", "solicitud"}, {"DEVxN/E", "devolucionnecompras"}};
    for (const auto& [k, key] : formats) {
        if (kind != k) continue;
        // Emptied so that the condition left in the global by an invoice printed before does not
        // reach a return.
        if (kind == "DEVxFAC") GLO.TIPO = "";
        if (kind == "FAC") GLO.TIPO = core::reprint::issuedCondition(ACP.TIPOFACTURA.get(), ACP.MONTOSAL.get());
        reports::PrintFromWorkFile(ACP.CONTROL.get(), "Formatos_Especiales", reports::documentFormat(key));
        return;
    }
}

void printLabels(const std::string&) {
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = std::string(rt::clip(GLO.RUTAREPORTES.str())) + "\\EtiquetasCompras.rpt";
    report::FRB.ReportEditAction = 0;
    reports::CallReportType("Formatos_EtiquetasCompras");
}

// What was paid later than the document: total 100, balance 30, paid at issue 50 and tax withheld
// 5 give 15.
rt::Decimal paidOnCredit() {
    return CPD.MONTOTOT.get() - CPD.MONTOSAL.get() - CPD.MONTOPAGF.get() - CPD.MONTORETIMP.get();
}

// The list, the summary and the calculator key the three windows share.
Options supplierReprint(const char* procedure, const char* title) {
    Options o{procedure, title, &buymod()};
    o.tipreg = 0;
    // Read from the globals when the callback runs, not when the options are built: those are
    // built once, while the dates may change between openings.
    o.openingDates = [](std::int64_t& from, std::int64_t& to) {
        from = GLO.FECPRODES;
        to = GLO.FECPROHAS;
    };
    core::reprint::wideList(o);
    o.party = "Proveedor";
    o.summary = core::reprint::headerTotals();
    o.print.print = printDocument;
    o.calculators = core::products::kSystemCalculatorKey;
    return o;
}

SummaryLine tail(const char* caption, rt::Decimal (*amount)(), const char* picture = "@n18.2") {
    return {caption, [amount] { return amount(); }, picture};
}

// The balance and the whole, last in every summary.
void closing(Options& o) {
    o.summary.push_back(tail("Saldo Pendiente:", [] { return CPD.MONTOSAL.get(); }));
    o.summary.push_back(tail("Total:", [] { return CPD.MONTOBRU.get() + CPD.MONTODESCUENTO.get(); }));
}

}  // namespace

void ReimprimeCompras_Brw() {
    // Built on the first call and reused by later ones, so a value that can change between
    // openings belongs in a callback and not in a plain field.
    static const Options o = [] {
        Options r = supplierReprint("ReimprimeCompras_Brw", "Impresión Compras y Devoluciones compras");
        r.kinds = {{"&Facturas", "FAC"}, {"&Devoluciones", "DEVxFAC"}};
        r.printed = {"FAC", "DEVxFAC"};
        r.print.question = "Desea Ud. imprimir los documentos seleccionadas. ";
        r.summary.push_back(tail("? retenido:", [] { return CPD.MONTORETIMP.get(); }));
        r.summary.push_back(tail("ISLR retenido:", [] { return CPD.MONTORET.get(); }));
        // The withheld amounts are counted in MONTOPAGF and come off here: 100 paid with 12 and 3
        // withheld shows 85.
        r.summary.push_back(tail(
            "Pago contado:", [] { return CPD.MONTOPAGF.get() - CPD.MONTORETIMP.get() - CPD.MONTORET.get(); },
            "@n-23.2"));
        r.summary.push_back(tail("Pago crédito:", paidOnCredit, "@n-23.2"));
        closing(r);
        return r;
    }();
    core::reprint::run(o);
}

void ReimpresionNEPED() {
    static const Options o = [] {
        Options r = supplierReprint(
            "ReimpresionNEPED", "Impresión Notas Entrega Recibidas, Ordenes de Compra , Solicitud, Devoluciones NE...");
        r.kinds = {{"&Notas/Entrega", "N/E"}, {"&ODC", "PED"}, {"Solicit&ud", "SOL"}, {"Devolución NE", "DEVxN/E"}};
        r.printed = {"N/E", "PED", "SOL", "DEVxN/E"};
        r.kindPicture = "@s10";
        r.summary.push_back(tail("Impuesto reten.:", [] { return CPD.MONTORETIMP.get(); }));
        // Unlike paidOnCredit(), the tax withheld stays in this figure; it has its own line just
        // above.
        r.summary.push_back(tail(
            "Monto pagado:", [] { return CPD.MONTOTOT.get() - CPD.MONTOSAL.get() - CPD.MONTOPAGF.get(); }, "@n-23.2"));
        closing(r);
        return r;
    }();
    core::reprint::run(o);
}

void ReimprimeEtiquetasCompras_Brw() {
    static const Options o = [] {
        Options r = supplierReprint("ReimprimeEtiquetasCompras_Brw", "Impresión de Etiquetas Compras");
        r.kinds = {{"&Facturas", "FAC"}};
        r.printed = {"FAC"};
        r.dates = false;
        r.print.question = "Desea Ud. imprimir las etiquetas de los documentos seleccionados. ";
        // Replaces the printDocument that supplierReprint() put there.
        r.print.print = printLabels;
        r.summary.push_back(tail("Imp.retenido:", [] { return CPD.MONTORETIMP.get(); }));
        r.summary.push_back(tail("Pago contado:", [] { return CPD.MONTOPAGF.get(); }));
        r.summary.push_back(tail("Pago crédito:", paidOnCredit, "@n-23.2"));
        closing(r);
        return r;
    }();
    core::reprint::run(o);
}

}  // namespace clinora::purchases
