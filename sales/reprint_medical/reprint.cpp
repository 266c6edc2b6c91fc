// The reprint window of issued invoices, held invoices and returns.
#include "core/forms/reprint/reprint.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "reports/formats/formats.hpp"
#include "reports/formats/invoice_format.hpp"
#include "sales/module.hpp"
#include "sales/reprint_medical/reprint_medical.hpp"

namespace clinora::sales {

using core::ACP;
using core::CPD;
using core::DCT;
using core::GLO;

namespace {

void print(const std::string& format, const char* type) { reports::PrintFromWorkFile(ACP.CONTROL.get(), type, format); }

// Prints the current document of ACP: by its kind. Returns and held invoices take the station's
// format for their kind; an issued invoice takes the one its salesperson names.
void printMedicalDocument(const std::string& kind) {
    const bool held = kind == "FACxESP" || kind == "FACxRES";
    GLO.TIPO = held ? "ESPERA" : core::reprint::issuedCondition(ACP.TIPOFACTURA.get(), ACP.MONTOSAL.get());
    if (kind == "DEVxFAC") {
        // Replaces the condition worked out above, which is meant for invoices.
        GLO.TIPO = "";
        print(reports::documentFormat("devolucionfactura"), "Formatos_Especiales");
        return;
    }
    GLO.BANDERA = 0;
    if (held) {
        print(reports::documentFormat("facturaespera"), "Formatos_Factura");
        return;
    }
    // The record is cleared first so that the key read below holds this document's salesperson and
    // nothing of the one before.
    core::VEN.clear();
    core::VEN.CODVEN = ACP.CODVEN.get();
    // An invoice whose salesperson is gone prints as one whose salesperson names no format.
    if (core::VENDEDORES.file().get(core::VEN.KEYVEN01) != 0) core::VEN.clear();
    const std::string format = reports::salespersonInvoiceFormat(core::VEN.NOMBREFORMATOFAC.get());
    // Without a format this invoice is not printed; the user is told and the function returns
    // normally.
    if (!format.empty())
        print(format, "Formatos_Factura");
    else
        rt::message("El facturador no tiene formato de factura asignado.", "Mensaje de Advertencia",
                    rt::Icon::Exclamation);
}

void printMedicalNote(const std::string& kind) {
    // Marked documents other than issued invoices have no delivery note to print here, and none is
    // printed unless DCT.USANE is 1.
    if (kind != "FAC" || DCT.USANE != 1) return;
    GLO.BANDERA = 0;
    // With GLO.CANCOPIAS at 2 the note is printed twice, at 0 not at all.
    for (int copy = 1; copy <= GLO.CANCOPIAS; ++copy) print(reports::documentFormat("nefac"), "Formatos_Factura");
}

}  // namespace

void ReimprimeFactura_SER_Brw() {
    // One set of options serves every call; its lambdas read CPD: when they are called, so the
    // amounts follow the current document.
    static const core::reprint::Options o = [] {
        core::reprint::Options r{"ReimprimeFactura_SER_Brw", "Impresión de facturas emitidas, espera y devoluciones",
                                 &salesmod()};
        r.kinds = {{"&Facturas", "FAC"}, {"Facturas/&Espera", "FACxESP"}, {"&Devoluciones", "DEVxFAC"}};
        // FACxRES cannot be chosen as a kind above but is printed as a held invoice, as
        // printMedicalDocument treats both codes alike.
        r.printed = {"FAC", "FACxESP", "FACxRES", "DEVxFAC"};
        core::reprint::wideList(r);
        r.fiscalColumn = true;
        r.descriptionPicture = "@s60";
        r.lineStepLocator = true;
        r.summary = core::reprint::headerTotals();
        // These rows follow the header totals. For the credit row, a total of 100 with 30 owed and
        // 20 paid in cash gives 50.
        r.summary.insert(
            r.summary.end(),
            {{"Impuesto retenido:", [] { return CPD.MONTORETIMP.get(); }, "@n-23.2"},
             {"Pago contado:", [] { return CPD.MONTOPAGF.get(); }},
             {"Pago crédito:", [] { return CPD.MONTOTOT.get() - CPD.MONTOSAL.get() - CPD.MONTOPAGF.get(); }, "@n-23.2"},
             {"Saldo Pendiente:", [] { return CPD.MONTOSAL.get(); }},
             {"Total:", [] { return CPD.MONTOBRU.get() + CPD.MONTODESCUENTO.get(); }}});
        r.print.control = "?ImprimirFAC";
        r.print.caption = "&Imprimir FAC";
        r.print.tip = "Imprime Documentos Marcados.";
        r.print.print = printMedicalDocument;
        r.second = core::reprint::PrintButton{"?ImprimirNE", "Imprimir NE", "",
                                              "Desea Ud. imprimir las notas de entrega de las facturas seleccionadas. ",
                                              printMedicalNote};
        return r;
    }();
    // printMedicalDocument reads the salesperson while the form runs, so VENDEDORES has to stay
    // open from before the run until after it.
    core::VENDEDORES.access().Open();
    core::reprint::run(o);
    core::VENDEDORES.access().Close();
}

}  // namespace clinora::sales
