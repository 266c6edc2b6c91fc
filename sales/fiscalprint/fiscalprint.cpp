// The request texts of the fiscal exchange, built from the stored invoice,
// and the print of a saved invoice with the check of the bridge's reply.
#include "sales/fiscalprint/fiscalprint.hpp"

#include <string_view>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/station_rates.hpp"
#include "core/shared/transaction.hpp"
#include "fiscal/client.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "sales/fiscalprint/records.hpp"

namespace clinora::sales::fiscalprint {

using namespace core;
using rt::Decimal;

// The first argument is left empty and every file the requests and the reprint read goes in the
// second, so one RequestFiles object covers a whole exchange. Functions that can be called on
// their own, such as itemLines, create one themselves even when their caller already holds one.
RequestFiles::RequestFiles()
    : open({}, {&CONFIGFISCAL, &CPDOCUML, &PROCLIML, &OBSERVACIONES, &DETALIAS, &INVENTML, &AMPLIADA, &DETSERIALES,
                &TEMPULTDOCUMENTO, &TEMPCPDOCU}) {}

namespace {

// Divides one "|" field into parts, as in the cashier, comments and extended description fields;
// the field count of the line stays the same.
const std::string kStx(1, '\x02');

// Amounts go as plain decimal text, a period and no grouping.
std::string amount(const Decimal& d) { return d.toString(); }
std::string rate(const Decimal& d) { return rt::formatNumber(d, "@n5.2"); }

// The quotient of a per-unit amount; a line without quantity has none.
Decimal perUnit(const Decimal& total, const Decimal& quantity) {
    // A zero quantity would otherwise be a division by zero while the request is being built.
    return quantity.isZero() ? Decimal(0) : total / quantity;
}

// Works from the records invoiceRequest has just read into CPD, PRO and OBS. With MONTOEFE 50 and
// CAMBIO 8 the cash field carries 42; with MONTOEFE 0 it stays 0 instead of turning negative.
std::string headerLine() {
    Decimal cash = CPD.MONTOEFE.get();
    if (!CPD.CAMBIO.get().isZero() && !cash.isZero()) cash -= CPD.CAMBIO.get();  // the bridge adds the change back

    // Both legends stay empty without the reduction, yet their separators are still sent, so the
    // cashier field has three parts either way.
    std::string legend1, legend2;
    if (SGLO.VatReduction) {
        legend1 = "*SE APLICO REBAJA DE " + std::to_string(SGLO.VatReductionPercent) + "% AL IVA*";
        legend2 = "*SEGUN DECRETO 3.085/G.O.41.239*";
    }
    const std::string comments = std::string(OBS.OBS1.get()) + kStx + OBS.OBS2.get() + kStx + OBS.OBS3.get() + kStx +
                                 OBS.OBS4.get() + kStx + OBS.OBS5.get();
    std::vector<std::string> fields = headerFields("1", CPD.NUMREF.get(), cash);
    // These fields follow the 23 of headerFields, so the cashier text is the 24th. The places are
    // positional: the empty strings and fixed digits hold their position, and dropping one would
    // shift all that follow.
    fields.insert(fields.end(), {"CAJ: " + std::string(CPD.IDCAJERO.get()) + kStx + legend1 + kStx + legend2, comments,
                                 "ODC: " + std::string(CPD.ODC.get()), "", "", "0", "", "0", "1", "0", ""});
    return requestLine(fields);
}

// The serial numbers of the line's product in the document, in key order.
std::string lineSerials(const std::string& control, const std::string& product) {
    std::string out;
    // Clearing the buffer keeps values of an earlier read out of the start key, which here is
    // given only the document and the product.
    DETSERIALES.buffer().clear();
    DES.CONTROL = control;
    DES.CODPRO = product;
    // The scan starts at this key, and the loop's own comparison ends it at the first record of
    // another document or product. Two serials A1 and A2 come out as "A1|A2|"; none gives an empty
    // string.
    DETSERIALES.file().setKeyFrom(DES.KEYDES03);
    while (DETSERIALES.file().next() == 0 && DES.CONTROL.get() == control && DES.CODPRO.get() == product)
        out += std::string(DES.SERIAL.get()) + "|";
    return out;
}

// Expects the document line already in ADE, where the loop of itemLines puts it, and looks up the
// product and the extended text for that line.
std::string itemLine(const std::string& control) {
    INVENTML.buffer().clear();
    INV.CODPRO = ADE.CODPRO.get();
    // A product that is not found leaves a blank record, so the unit, exemption and serial flag of
    // the previous line's product cannot slip into this one.
    if (INVENTML.file().get(INV.KEYINV01) != 0) INVENTML.buffer().clear();
    // Must come after the product read, which would overwrite it. It changes the record in memory
    // only; nothing here writes it back to the product file.
    if (ADE.IMPPOR.get().isZero()) INV.EXENTO = 1;  // a line without tax goes as exempt
    CStr<180> description;
    // A product whose description begins with "?" takes its text from the document line; others
    // join the three description parts of the product record.
    if (INV.DESCRIP1.get().rfind('?', 0) == 0)
        description = ADE.DESCRIP1.get();
    else
        description = std::string(INV.DESCRIP1.get()) + " " + INV.DESCRIP2.get() + " " + INV.DESCRIP3.get();

    AMPLIADA.buffer().clear();
    AMP.CONTROL = ADE.CONTROL.get();
    AMP.FECHORA = ADE.FECHORA.get();
    if (AMPLIADA.file().get(AMP.KEYAMP01) != 0) AMPLIADA.buffer().clear();
    // Always five parts with four separators, even when the line has no extended text and the
    // buffer was cleared.
    const std::string extended = std::string(AMP.DESAPLIADA.get()) + kStx + AMP.DESAPLIADA2.get() + kStx +
                                 AMP.DESAPLIADA3.get() + kStx + AMP.DESAPLIADA4.get() + kStx + AMP.DESAPLIADA5.get();

    // The stored discount is for the whole line, the request wants it per unit. MONTODESCUENTO 10
    // over CANTIDAD 4 gives 2.5, so with PRECOSUNI 20 the sixth field is 20, the seventh 17.5 and
    // the ninth -2.5.
    const Decimal discount = perUnit(ADE.MONTODESCUENTO.get(), ADE.CANTIDAD.get());
    const std::string fields[] = {"1",
                                  ADE.CODPRO.get(),
                                  description.str(),
                                  INV.EXENTO ? "1" : "0",
                                  amount(ADE.CANTIDAD.get()),
                                  amount(ADE.PRECOSUNI.get()),
                                  amount(ADE.PRECOSUNI.get() - discount),
                                  amount(ADE.IMPPOR.get()),
                                  amount(-discount),
                                  extended,
                                  INV.UNIDAD.get()};
    std::string line;
    for (const std::string& f : fields) line += f + "|";
    // The bridge reads the serial flag right after the unit, then the serials.
    if (INV.USASERIAL == 1)
        line += "1|" + lineSerials(control, ADE.CODPRO.get());
    else
        line += "0|";
    // The line therefore ends in "0|" or, with serials A1 and A2, in "1|A1|A2|", before the
    // carriage return.
    return line + "\r";
}

// Starts with empty members, and calling an empty std::function throws. Go through bridgeCalls(),
// which fills them first.
BridgeCalls g_calls;

// The serial the printer gave at its last status answer.
std::string& reportedSerial() {
    // Lives as long as the program and is shared by all exchanges: askStatus sets it,
    // setBridgeCalls clears it and printerSerial reads it.
    static std::string serial;
    return serial;
}

}  // namespace

// Has no closing "|": invoiceRequest adds the bar together with the fields that follow.
std::string ratesField() {
    const auto r = core::stationTaxRates();
    return rate(r[0]) + "|" + rate(r[1]) + "|" + rate(r[2]);
}

// The defaults are filled in on each call rather than once, so a member left empty by
// setBridgeCalls falls back to the bridge's own function at the next use.
BridgeCalls& bridgeCalls() {
    if (!g_calls.invoice) g_calls.invoice = fiscal::ImprimirFactura;
    if (!g_calls.status) g_calls.status = fiscal::StatusFiscal;
    if (!g_calls.nonFiscal) g_calls.nonFiscal = fiscal::ImprimirDocNoFiscal;
    return g_calls;
}

BridgeCalls setBridgeCalls(BridgeCalls calls) {
    // Taken through bridgeCalls() so the returned set is complete and can be installed again as it
    // is.
    BridgeCalls before = bridgeCalls();
    g_calls = std::move(calls);
    reportedSerial().clear();  // another printer: the serial the last one gave is not its
    return before;
}

// The record stays in CFI, and configLine, opensDrawer and printerSerial work from whatever the
// last read left there. Call this before any of them.
bool readConfiguration() {
    CONFIGFISCAL.buffer().clear();
    CFI.CODIGO = "1";
    return CONFIGFISCAL.file().get(CFI.KEYCFI01) == 0;
}

bool drawerStringRefused() { return CFI.USACAJON != 0 && !fiscal::drawerStringUsable(CFI.STRGAVETA.get()); }

bool opensDrawer() { return CFI.USACAJON != 0 && !drawerStringRefused(); }

void refusedDrawerTold() {
    if (drawerStringRefused()) ui::Warn(fiscal::storedDrawerStringRefused());
}

bool readHeader(const std::string& control) {
    CPDOCUML.buffer().clear();
    CPD.CONTROL = control;
    return CPDOCUML.file().get(CPD.KEYCPD01) == 0;
}

// Needs both CPD and PRO loaded, since the name in PRO decides which record supplies the data. A
// walk-in has a single address, so the second one goes empty.
RequestParty requestParty() {
    const bool walkIn = PRO.NOMBRE.get().rfind('?', 0) == 0;
    if (walkIn) return {clipped(CPD.NOMBRE.get()), clipped(CPD.RIF.get()), clipped(CPD.DIRECCION.get()), ""};
    return {clipped(PRO.NOMBRE.get()), clipped(PRO.RIF.get()), clipped(PRO.DIRECC1.get()), clipped(PRO.DIRECC2.get())};
}

std::vector<std::string> headerFields(const std::string& kind, const std::string& number, const Decimal& cash) {
    const RequestParty party = requestParty();  // the phone stays the record's, a walk-in's too
    // Card and the two other instruments travel as one sum: 30, 10 and 5 are sent as 45.
    const Decimal card = CPD.MONTOTAR.get() + CPD.MONTOINSTRU1.get() + CPD.MONTOINSTRU2.get();
    return {kind,
            number,
            party.name,
            party.taxId,
            party.address1,
            party.address2,
            "1",
            PRO.NUMTEL.get(),
            amount(CPD.MONTODES.get()),
            amount(CPD.PORDES.get()),
            "0",
            "0",
            amount(cash),
            amount(CPD.MONTOCHE.get()),
            amount(card),
            amount(CPD.MONTOPA.get()),
            "0",
            amount(CPD.CAMBIO.get()),
            amount(CPD.MONTOSAL.get()),
            "0",
            "1",
            "1",
            opensDrawer() ? "1" : "0"};
}

// An empty field still gets its bar, so later fields keep their place: "1", "A" and an empty one
// become "1|A||" and the carriage return.
std::string requestLine(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& f : fields) line += f + "|";
    return line + "\r";
}

bool readCustomerOf(const std::string& code) {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = code;
    if (PROCLIML.file().get(PRO.KEYPRO01) == 0) return true;
    // Cleared again after a failed read, so callers that ignore the result work with blank
    // customer data and not with leftovers.
    PROCLIML.buffer().clear();
    return false;
}

// Leaves the line open, with neither a final bar nor a carriage return, because callers end it
// differently: statusRequest appends the document kind, invoiceRequest only the carriage return.
std::string configLine(const std::string& option) {
    const std::string fields[] = {std::to_string(CFI.NROCOLUMNAS),
                                  std::to_string(CFI.PUERTOSERIAL),
                                  std::to_string(CFI.BAUDIOS),
                                  std::to_string(CFI.PARIDAD),
                                  std::to_string(CFI.BITSPARADA),
                                  std::to_string(CFI.BITSDATOS),
                                  CFI.SERIALIMP.get(),
                                  option,
                                  std::to_string(CFI.MODELOIMPFISCAL),
                                  DCT.PAISLICENCIA.str()};
    std::string line = fields[0];
    for (std::size_t i = 1; i < std::size(fields); ++i) line += "|" + fields[i];
    return line;
}

std::string statusRequest(int mode) {
    RequestFiles files;
    readConfiguration();
    const int model = CFI.MODELOIMPFISCAL;
    // Only these models get the option "S1"; for any other the field is sent empty but keeps its
    // place.
    const bool s1 = model == 0 || model == 6 || model == 7 || model == 8 || model == 11 || model == 16 || model == 17;
    return configLine(s1 ? "S1" : "") + "|" + (mode == 3 ? "-1" : "1") + "\r";
}

std::string invoiceRequest(const std::string& control, long lastNumber) {
    RequestFiles files;
    readConfiguration();
    // The header comes first because the customer code and the key of the comments are taken from
    // it. The empty result is how sendToFiscalPrinter learns that the invoice is missing.
    if (!readHeader(control)) return {};
    readCustomerOf(CPD.CODIGO.get());
    OBSERVACIONES.buffer().clear();
    OBS.CONTROL = CPD.CONTROL.get();
    if (OBSERVACIONES.file().get(OBS.KEYOBS01) != 0) OBSERVACIONES.buffer().clear();

    std::string text = configLine(opensDrawer() ? CFI.STRGAVETA.get() : std::string(" ")) + "\r";
    // With rates "16.00|8.00|0.00" and last number 120 this line reads "16.00|8.00|0.00|0|120".
    text += ratesField() + "|0|" + std::to_string(lastNumber) + "\r";
    text += headerLine();
    return text + itemLines(control);
}

std::string itemLines(const std::string& control) {
    RequestFiles files;
    std::string text;
    DETALIAS.buffer().clear();
    ADE.CONTROL = control;
    DETALIAS.file().setKeyRange(ADE.KEYDET01, 1);
    while (DETALIAS.file().next() == 0 && ADE.CONTROL.get() == control) {
        // Skipped lines do not end the loop: continue goes back to the condition, which reads the
        // next record.
        if (ADE.COMPONENTE == 1) continue;  // a kit goes as its own line
        text += itemLine(control);
    }
    return text;
}

// Tolerates short replies, since fields that are absent stay empty. "1|121|ABC" gives ok, 121 and
// "ABC"; "1" alone gives ok with number 0 and no serial; an empty reply is not ok.
Reply readReply(const std::string& reply) {
    Reply r;
    const std::string_view line = rt::clip(reply);
    std::size_t start = 0;
    std::string fields[3];
    for (int i = 0; i < 3 && start <= line.size(); ++i) {
        const std::size_t bar = line.find('|', start);
        fields[i] = std::string(rt::trim(line.substr(start, bar == std::string_view::npos ? line.npos : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    r.ok = fields[0] == "1";
    // Digits only, 18 at most: a sign, a decimal point or an empty field makes the number 0, so
    // "-5" reads as 0.
    bool isNumber = !fields[1].empty() && fields[1].size() <= 18;
    for (char c : fields[1]) isNumber = isNumber && c >= '0' && c <= '9';
    r.number = isNumber ? std::stol(fields[1]) : 0;
    r.serial = fields[2];
    return r;
}

Reply askStatus(int mode) {
    const Reply r = readReply(bridgeCalls().status(statusRequest(mode)));
    // An answer that fails or carries no serial leaves the earlier one in place.
    if (r.ok && !rt::trim(r.serial).empty()) reportedSerial() = std::string(rt::trim(r.serial));
    return r;
}

// The fallback reads CFI, so the configuration must have been read before.
std::string printerSerial() {
    return reportedSerial().empty() ? std::string(rt::trim(CFI.SERIALIMP.get())) : reportedSerial();
}

bool queryFiscalStatus(saving::DocumentKind kind) {
    ui::ProgressWindow progress;
    GLO.MENSAJE = "Un momento por favor verificando configuración fiscal...";
    progress.open(clipped(GLO.MENSAJE.str()));
    // Only an invoice return asks with mode 3, which statusRequest turns into "-1"; the other
    // kinds ask as an invoice.
    const Reply r = askStatus(kind == saving::DocumentKind::InvoiceReturn ? 3 : 1);
    progress.close();
    // A printer that never printed answers 0, with its serial; without one no printer answered.
    if (!r.ok || r.number < 0 || (r.number == 0 && rt::trim(r.serial).empty())) {
        // A printer the station cannot drive has been named by the bridge
        // already; one switched off or on another port answers nothing, and
        // the bridge says nothing of it.
        {
            // The inner block keeps the files open just for this check, so they are released
            // before the warning waits for the user.
            RequestFiles files;
            if (readConfiguration() && !fiscal::printerUnavailable(CFI.MODELOIMPFISCAL).empty()) return false;
        }
        ui::Warn(
            "La impresora fiscal no respondió.|Revise que esté encendida y conectada al puerto de la estación. "
            "Las facturas que no imprima quedarán guardadas sin número fiscal.");
        return false;  // the number stays
    }
    // This becomes the baseline against which sendToFiscalPrinter compares the next reply.
    SGLO.ULTIMOCONTROLFISCAL = static_cast<Long>(r.number);
    return true;
}

bool sendToFiscalPrinter() {
    const std::string control = SGLO.CONTROLPARAFISCAL.str();
    ui::ProgressWindow progress;
    GLO.MENSAJE = "Un momento por favor imprimiendo factura...";
    progress.open(clipped(GLO.MENSAJE.str()));
    RequestFiles files;
    if (!readConfiguration()) {
        progress.close();
        ui::ShowError("No existe la configuración de la impresora fiscal.|La factura quedó guardada sin imprimir.");
        return false;
    }
    // Comes after the configuration read, which supplies the string, and before the request. It
    // only informs: the invoice is still sent, without the drawer.
    refusedDrawerTold();
    // Kept apart because the global is overwritten after a successful print. With 120 here, a
    // reply of "1|120" counts as not printed and "1|121" as a new document.
    const long lastSent = SGLO.ULTIMOCONTROLFISCAL;
    const std::string request = invoiceRequest(control, lastSent);
    if (request.empty()) {
        progress.close();
        ui::ShowError("No se encontró la factura para imprimirla en la impresora fiscal.");
        return false;
    }
    const Reply r = readReply(bridgeCalls().invoice(request));
    progress.close();
    // A refused document comes back with flag 0 and the number it was sent;
    // either sign means no fiscal document exists.
    if (!r.ok || r.number <= 0 || r.number == lastSent) {
        ui::ShowError("La impresora fiscal no imprimió la factura.|La factura quedó guardada sin número fiscal.");
        return false;
    }
    // Set before the number is stored, so even if the writes below fail the next request starts
    // from the number the printer really reached.
    SGLO.ULTIMOCONTROLFISCAL = static_cast<Long>(r.number);  // the printer's numbering moved on
    const int model = CFI.MODELOIMPFISCAL;
    const std::string serial = printerSerial();
    // Model 0 is a printer of the list like any other: its number is kept too.
    int rc = withinTransaction({&CPDOCUML.file()}, [&] {
        // The header is read again inside the transaction, so the update is applied to the record
        // as it stands now, not to the copy loaded for the request.
        if (!readHeader(control)) return rt::errorCode();
        CPD.COM_FISCAL = r.number;
        CPD.MODELOIMP = std::to_string(model);
        CPD.SERIALIMP = serial;
        CPD.COM_FISCAL_Z = 0;
        return CPDOCUML.file().put();
    });
    // The station's configuration (program folder) keeps that it has printed.
    if (rc == 0 && readConfiguration()) {
        // The fresh read above matters because put writes from the buffer: only the print mark
        // differs from what is stored.
        CFI.IMPRESIONFACTURAS = 1;
        rc = CONFIGFISCAL.file().put();
    }
    if (rc != 0) {
        // False here does not mean that nothing was printed. The fiscal document exists and a
        // write failed, so the message gives the number for the user to note.
        ui::ShowError("Error grabando el número fiscal " + std::to_string(r.number) +
                      " en la factura. Error: " + rt::errorText());
        return false;
    }
    return true;
}

}  // namespace clinora::sales::fiscalprint
