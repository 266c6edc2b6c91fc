/*
 * Sets up and runs two reprint windows for customer documents on the shared form of core::reprint.
 * Each entry procedure builds its options once, from a common base plus its own kinds, totals and
 * buttons, and hands them to core::reprint::run. The form calls back into this code: the summary
 * lambdas read the current header in CPD:, and the print callbacks read the document in ACP: and
 * get only its kind as an argument. A table turns that kind into the settings key, report type and
 * GLO:TIPO with which the document goes to reports::PrintFromWorkFile.
 */
#include "sales/reprint/reprint.hpp"

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/reprint/reprint.hpp"
#include "reports/formats/formats.hpp"
#include "sales/module.hpp"

namespace clinora::sales {

using core::ACP;
using core::DCT;
using core::GLO;

namespace {

// How a kind prints: the format's settings key, the procedure's type and
// the GLO:TIPO it sets ("" leaves it, "*" the condition it was issued with,
// "-" empties it).
struct PrintKind {
    const char* kind;
    const char* formatKey;
    const char* reportType;
    const char* tipo;
};
const PrintKind kPrintKinds[] = {
    {"FAC", "factura", "Formatos_Factura", "*"},
    {"FACxESP", "facturaespera", "Formatos_Factura", "ESPERA"},
    {"FACxRES", "facturaespera", "Formatos_Factura", "ESPERA"},
    {"DEVxFAC", "devolucionfactura", "Formatos_Especiales", "-"},
    {"N/E", "notaentrega", "Formatos_Especiales", ""},
    {"PRE", "presupuesto", "Formatos_Especiales", ""},
    {"PEDxCLI", "pedidosdecliente", "Formatos_Especiales", ""},
    {"DEVxN/E", "devolucionneventas", "Formatos_Especiales", ""},
};

// The first table row with this kind decides; a kind without a row prints nothing and leaves the
// globals alone.
void printDocument(const std::string& kind) {
    for (const PrintKind& k : kPrintKinds) {
        if (kind != k.kind) continue;
        const std::string tipo = k.tipo;
        // The two marks must be tested before the general case, which would store "*" or "-"
        // itself in GLO:TIPO. A "N/E" row matches none of the three and keeps the value already
        // there.
        if (tipo == "*")
            GLO.TIPO = core::reprint::issuedCondition(ACP.TIPOFACTURA.get(), ACP.MONTOSAL.get());
        else if (tipo == "-")
            GLO.TIPO = "";
        else if (!tipo.empty())
            GLO.TIPO = tipo;
        GLO.BANDERA = 0;
        reports::PrintFromWorkFile(ACP.CONTROL.get(), k.reportType, reports::documentFormat(k.formatKey));
        return;
    }
}

// The delivery notes of the marked invoices.
void printNote(const std::string& kind) {
    // The user may have marked documents of several kinds; those other than issued invoices are
    // passed over here without a message.
    if (kind != "FAC" || DCT.USANE != 1) return;
    GLO.BANDERA = 0;
    for (int copy = 1; copy <= reports::documentCopies(); ++copy)
        reports::PrintFromWorkFile(ACP.CONTROL.get(), "Formatos_Factura", reports::documentFormat("nefac"));
}

std::string regime() {
    if (core::CPD.TIPOREGIMEN == 1) return DCT.NOMREGIMEN1.str();
    if (core::CPD.TIPOREGIMEN == 2) return DCT.NOMREGIMEN2.str();
    return "Normal";
}

// The base both windows start from, returned by value so that each adds its own rows and buttons.
// Rows show in the order they are pushed.
core::reprint::Options customerReprint(const char* procedure, const char* title) {
    core::reprint::Options o{procedure, title, &salesmod()};
    o.extraColumn = regime;
    o.summary = core::reprint::headerTotals();
    o.summary.push_back({"Impuesto retenido:", [] { return core::CPD.MONTORETIMP.get(); }});
    o.print.print = printDocument;
    return o;
}

// The amounts under the list end with the document's total before discounts.
void closeSummary(core::reprint::Options& o) {
    o.summary.push_back({"Total:", [] { return core::CPD.MONTOBRU.get() + core::CPD.MONTODESCUENTO.get(); }});
}

}  // namespace

void ReimprimeFactura_Brw() {
    // Built at the first call and kept for the later ones, so nothing that changes between calls
    // may be worked out here; the amounts are lambdas for that reason.
    static const core::reprint::Options o = [] {
        core::reprint::Options r = customerReprint(
            "ReimprimeFactura_Brw", "Impresión de facturas emitidas, espera y devoluciones - NE facturas...");
        r.kinds = {{" &Facturas", "FAC"}, {" Facturas/&Espera", "FACxESP"}, {"&Devoluciones", "DEVxFAC"}};
        // FACxRES has no entry of its own in the kinds above, yet it is among the printed ones and
        // has its row in kPrintKinds.
        r.printed = {"FAC", "FACxESP", "FACxRES", "DEVxFAC"};
        r.fiscalColumn = true;
        using core::CPD;
        // The credit part is what was neither paid at once nor is still owed: total 100, balance
        // 30 and cash 20 give 50.
        r.summary.insert(
            r.summary.end(),
            {{"Pago contado:", [] { return CPD.MONTOPAGF.get(); }},
             {"Pago crédito:", [] { return CPD.MONTOTOT.get() - CPD.MONTOSAL.get() - CPD.MONTOPAGF.get(); }, "@n-23.2"},
             {"Saldo Pendiente:", [] { return CPD.MONTOSAL.get(); }}});
        closeSummary(r);
        r.print.caption = "&Imprimir FAC";
        r.print.tip = "Imprime Documentos Marcados.";
        r.second = core::reprint::PrintButton{
            "?ImprimirNE", "Imprimir NE", "Imprime las Notas de entrega de las facturas seleccionadas",
            "Desea Ud. imprimir las notas de entrega de las facturas seleccionadas. ", printNote};
        return r;
    }();
    core::reprint::run(o);
}

void ReimpresionNEPRE() {
    static const core::reprint::Options o = [] {
        core::reprint::Options r = customerReprint(
            "ReimpresionNEPRE", "Impresión de notas entrega-cotizaciones-pedidos (Pendientes)- devolucion NE...");
        r.kinds = {{" &Notas/Entrega", "N/E"},
                   {"&Cotizaciones", "PRE"},
                   {"P&edidos/Pendientes", "PEDxCLI"},
                   {"Devolucion NE", "DEVxN/E"}};
        // A kind added here needs a row in kPrintKinds too, or printDocument skips it silently.
        r.printed = {"N/E", "PRE", "PEDxCLI", "DEVxN/E"};
        closeSummary(r);
        r.print.tip = "Imprime documentos marcados.";
        return r;
    }();
    core::reprint::run(o);
}

}  // namespace clinora::sales
