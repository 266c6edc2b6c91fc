// The reprint of the station's last document: a plain-text copy printed as a
// non-fiscal document on a fiscal station, the print formats elsewhere.
#include <fstream>
#include <optional>
#include <string>

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/forms/reprint/reprint.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "reports/formats/formats.hpp"
#include "reports/formats/invoice_format.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/fiscalprint/records.hpp"

namespace clinora::sales::fiscalprint {

using namespace core;

namespace {

// The business document formats of the report library: the station's file
// of the kind (the shipped invoice when the station names none).
void runFormat(const char* type, const std::string& file) {
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = file;
    report::FRB.ReportEditAction = 0;
    reports::CallReportType(type);
}
void invoiceFormat(const FormatRequest& r) {
    core::GLO.TIPO = r.kind;
    core::GLO.BANDERA = 0;
    runFormat("Formatos_Factura", r.reportFile.empty() ? reports::documentFormat("factura") : r.reportFile);
}
void specialFormat(const FormatRequest& r) { runFormat("Formatos_Especiales", r.reportFile); }

DocumentFormats g_formats{invoiceFormat, specialFormat};

constexpr const char* kReprintFile = "REIMPFISCAL.TXT";
constexpr int kWidth = 40;

// At most n characters (not bytes) of s.
std::string cut(std::string_view s, int n) { return std::string(rt::utf8Left(s, std::size_t(n))); }
// An amount too wide for its eight characters is written whole rather than as "#".
std::string money(const rt::Decimal& d) {
    const std::string shown = rt::formatNumber(d, "@n8.2");
    return shown.find('#') == std::string::npos ? shown : d.toString(2);
}

bool readLastDocument(int code) {
    TEMPULTDOCUMENTO.buffer().clear();
    ULT.CODDOC = code;
    return TEMPULTDOCUMENTO.file().get(ULT.KEYULT01) == 0;
}

std::string programFile(const char* name) {
    std::string folder = clipped(GLO.RUTAPROG.str());
    if (folder.empty()) return name;
    return folder + "/" + name;
}

// The header in CPD: copied into the station's work copy for the formats
// (one left by an interrupted reprint is replaced).
int copyToWork(bool currentCurrency) {
    TEMPCPDOCU.buffer().clear();
    CPT.CONTROL = CPD.CONTROL.get();
    if (TEMPCPDOCU.file().get(CPT.KEYCPD01) == 0)
        if (int rc = TEMPCPDOCU.file().erase()) return rc;
    TEMPCPDOCU.buffer().clear();
    TEMPCPDOCU.buffer().copyMatching(CPDOCUML.buffer());
    if (currentCurrency) {
        CPT.FACTORCAMBIO = DCT.FACTORCAMBIO.get();
        CPT.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    }
    return TEMPCPDOCU.file().add();
}

void dropWork(const std::string& control) {
    TEMPCPDOCU.buffer().clear();
    CPT.CONTROL = control;
    // One left behind is replaced by the next copy.
    if (TEMPCPDOCU.file().get(CPT.KEYCPD01) == 0) (void)TEMPCPDOCU.file().erase();
}

void printThroughFormat(void (*format)(const FormatRequest&), const std::string& reportFile, bool currentCurrency) {
    // The formats read the document and its party's side from these; the
    // work copy is the printed document's whatever the format leaves in them.
    const std::string control = CPD.CONTROL.get();
    GLO.CODIGO = CPD.CODIGO.get();
    GLO.CONTROL = control;
    GLO.TIPREG = std::uint8_t(CPD.TIPREG);
    // The condition the document was issued with, not what collections left of it.
    FormatRequest request{clipped(reportFile),
                          core::reprint::issuedCondition(CPD.TIPOFACTURA.get(), CPD.MONTOSAL.get())};
    if (copyToWork(currentCurrency) != 0) {
        ui::ShowError("Error copiando el documento para reimprimirlo. Error: " + rt::errorText());
        return;
    }
    if (format) format(request);
    dropWork(control);
}

// The invoice format the salesperson `code` names, as the station opens it
// (the saver's first print takes the same); empty when it names none or is
// no salesperson.
std::string billerFormat(const std::string& code) {
    const OpenIfClosed open(VENDEDORES);
    VENDEDORES.buffer().clear();
    VEN.CODVEN = clipped(code);
    if (clipped(code).empty() || !open.ok() || VENDEDORES.file().get(VEN.KEYVEN01) != 0) return {};
    if (clipped(VEN.NOMBREFORMATOFAC.get()).empty()) return {};
    return reports::salespersonInvoiceFormat(VEN.NOMBREFORMATOFAC.get());
}

void reprintInvoice(const std::optional<std::string>& biller) {
    std::string format = DCT.FACTURA.str();
    if (biller) {
        // Asked before anything is read: without the biller's format nothing prints.
        format = billerFormat(*biller);
        if (format.empty()) {
            ui::ShowError("Error el facturador no tiene asignado formato de fatura.");
            return;
        }
    }
    if (!readLastDocument(1)) {
        ui::ShowError("Error leyendo ubicación ultimo documento. Error: " + rt::errorText());
        return;
    }
    // The station's start seeds the note empty: no invoice stored yet is no read error.
    if (clipped(ULT.CONTROL.get()).empty()) {
        ui::Warn("No hay una factura emitida en esta estación para reimprimir.");
        return;
    }
    if (!readHeader(ULT.CONTROL.get())) {
        ui::ShowError("Error leyendo header de ultimo documento. Error: " + rt::errorText());
        return;
    }
    printThroughFormat(g_formats.invoice, format, true);
}

void reprintOther(int code, const std::string& reportFile) {
    if (!readLastDocument(code) || !readHeader(ULT.CONTROL.get())) return;  // nothing to reprint
    printThroughFormat(g_formats.special, reportFile, false);
}

bool lastInvoiceNumbered() { return readLastDocument(1) && readHeader(ULT.CONTROL.get()) && CPD.COM_FISCAL > 0; }

void reprintFiscalCopy() {
    ui::ProgressWindow progress;
    GLO.MENSAJE = "Un momento por favor reimprimiendo factura...";
    progress.open(clipped(GLO.MENSAJE.str()));
    readConfiguration();
    if (!readLastDocument(1)) {
        progress.close();
        ui::ShowError("Error leyendo ubicación ultimo documento. Error: " + rt::errorText());
        return;
    }
    const std::string control = ULT.CONTROL.get();
    const std::vector<std::string> lines = reprintLines(control);
    if (lines.empty()) {
        progress.close();
        ui::ShowError("Error: Leyendo cabecera de factura. Error : " + rt::errorText());
        return;
    }
    GLO.CODIGO = CPD.CODIGO.get();
    GLO.CONTROL = CPD.CONTROL.get();
    readConfiguration();
    const std::string path = programFile(kReprintFile);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
        out.close();
        if (!out) {
            progress.close();
            rt::setError(5, path);
            ui::ShowError("Error: Creando Archivo de Texto para reimpresión. Error : " + rt::errorText());
            return;
        }
    }
    // The file is named by its whole path: the bridge works in its own folder.
    const std::string reply = bridgeCalls().nonFiscal(configLine(" ") + "|" + path + "\r");
    progress.close();
    if (readReply(reply).ok) return;
    ui::Warn("La impresora fiscal no imprimió la copia de la factura.");
}

}  // namespace

DocumentFormats setDocumentFormats(DocumentFormats formats) {
    DocumentFormats before = g_formats;
    g_formats = formats;
    return before;
}

std::vector<std::string> reprintLines(const std::string& control) {
    RequestFiles files;
    if (!readHeader(control)) return {};
    std::vector<std::string> out;
    auto add = [&](const std::string& text) { out.push_back(cut(text, kWidth)); };
    readCustomerOf(CPD.CODIGO.get());
    if (PRO.NOMBRE.get().rfind('?', 0) == 0) {
        add("Cliente: " + std::string(CPD.NOMBRE.get()));
        add("Rif.: " + std::string(CPD.RIF.get()));
        add("Dir.: " + std::string(CPD.DIRECCION.get()));
    } else {
        add("Cliente: " + std::string(PRO.NOMBRE.get()));
        add("Rif.: " + std::string(PRO.RIF.get()));
        add("Dir.: " + std::string(PRO.DIRECC1.get()));
        add("Telf.: " + std::string(PRO.NUMTEL.get()));
    }
    add("Cajero: " + std::string(CPD.IDCAJERO.get()));
    add("Fecha: " + rt::formatDate(CPD.FECEMIS, "@D06"));
    add("Hora: " + rt::formatTime(CPD.HORA, "@T3"));
    add("Factura: " + rt::formatNumber(rt::Decimal(std::int64_t(CPD.COM_FISCAL)), "@n08"));

    DETALIAS.buffer().clear();
    ADE.CONTROL = control;
    DETALIAS.file().setKeyRange(ADE.KEYDET01, 1);
    while (DETALIAS.file().next() == 0 && ADE.CONTROL.get() == control) {
        if (ADE.COMPONENTE == 1) continue;
        INVENTML.buffer().clear();
        INV.CODPRO = ADE.CODPRO.get();
        if (INVENTML.file().get(INV.KEYINV01) != 0) INVENTML.buffer().clear();
        const std::string& name = INV.DESCRIP1.get().rfind('?', 0) == 0 ? ADE.DESCRIP1.get() : INV.DESCRIP1.get();
        std::string text = clipped(cut(clipped(name), 30));
        if (INV.EXENTO == 1) text += " (E)";
        add(text + money(ADE.TOTAL.get()));
    }
    const std::string rule(kWidth, '-');
    add(rule);
    add("Subtotal: " + money(CPD.MONTOBRU.get()));
    add(rule);
    add("Exento (E) " + money(CPD.TOTALEXENTAS.get()));
    add("BI: " + money(CPD.BASEIMPONIBLEIVA.get()));
    add(clipped(GLO.IDIMPUESTO.str()) + " " + money(CPD.MONTOIMP.get()));
    add(rule);
    add("TOTAL: " + money(CPD.MONTOTOT.get()));
    add(rule);
    add("SALDO CREDITO: " + money(CPD.MONTOSAL.get()));
    return out;
}

void reprintLastDocument(saving::DocumentKind kind, const std::optional<std::string>& biller) {
    using saving::DocumentKind;
    RequestFiles files;
    const bool fiscal = GLO.IMPFISCAL == 1;
    if (kind == DocumentKind::Invoice) {
        // An invoice the printer never numbered has no fiscal document to
        // copy: it prints through the invoice format as elsewhere.
        if (fiscal && lastInvoiceNumbered())
            reprintFiscalCopy();
        else
            reprintInvoice(biller);
        return;
    }
    if (fiscal) return;  // a fiscal station reprints invoices only
    if (kind == DocumentKind::DeliveryNote)
        reprintOther(2, reports::documentFormat("notaentrega"));
    else if (kind == DocumentKind::Quote)
        reprintOther(3, reports::documentFormat("presupuesto"));
    else if (kind == DocumentKind::InvoiceReturn)
        reprintOther(4, reports::documentFormat("devolucionfactura"));
}

}  // namespace clinora::sales::fiscalprint
