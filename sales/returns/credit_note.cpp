// The fiscal credit note of a saved customer invoice return, sent through
// the bridge as the invoice is, and the notification of a saved return.
#include <cstdio>

#include "core/dictionary/files/configfiscal.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "sales/fiscalprint/fiscalprint.hpp"
#include "sales/fiscalprint/records.hpp"
#include "sales/returns/returns.hpp"

namespace clinora::sales::returns {

using namespace core;
using fiscalprint::clipped;

namespace {

// Zero-filled to at least `width`: digits(42, 8) is "00000042". A longer number is not cut, so a
// field can grow past its width.
std::string digits(long n, int width) {
    char s[32];
    std::snprintf(s, sizeof s, "%0*ld", width, n);
    return s;
}

// The printer models whose configuration line gets "S1"; for the others that argument is empty.
bool takesS1(int model) {
    return model == 0 || model == 6 || model == 7 || model == 8 || model == 11 || model == 16 || model == 17;
}

// Builds the request's header line from the returned invoice in `source` and the return's own
// header, which the caller must already have read into CPD:.
std::string headerLine(const ReturnSource& source) {
    std::string fiscal = clipped(source.fiscalNumber);
    long invoiceNumber = 1;  // an invoice that was never printed fiscally
    if (!fiscal.empty()) invoiceNumber = std::atol(fiscal.c_str());
    std::string serial = clipped(source.fiscalSerial);
    if (serial.empty()) serial = "1234567890";
    const std::int32_t date = source.fiscalDate;
    // Stays empty when the invoice has no fiscal date.
    char dateText[16] = "";
    if (date > 0)
        std::snprintf(dateText, sizeof dateText, "%02d/%02d/%04d", rt::day(date), rt::month(date), rt::year(date));
    const std::int32_t now = rt::clock();
    char timeText[16];
    std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", rt::hours(now), rt::minutes(now), rt::seconds(now));
    std::vector<std::string> fields = fiscalprint::headerFields("-1", digits(GLO.NUMFAC, 8), CPD.MONTOEFE.get());
    // The request is positional: the empty fields hold their places, and dropping one would shift
    // those behind it.
    fields.insert(fields.end(), {"CAJ: " + clipped(CPD.IDCAJERO.get()), "", "ODC: " + clipped(CPD.ODC.get()),
                                 digits(invoiceNumber, 8), serial, dateText, timeText, "0", "1", "0", "", ""});
    return fiscalprint::requestLine(fields);
}

}  // namespace

// Builds the whole request: configuration, rates with the last number, header, items. The
// configuration is read first because the model in CFI: decides the first line, and the header
// before the customer because CPD.CODIGO names the customer. An empty result means the return's
// header was not found.
std::string creditNoteRequest(const std::string& control, long lastNumber, const ReturnSource& source) {
    fiscalprint::RequestFiles files;
    fiscalprint::readConfiguration();
    if (!fiscalprint::readHeader(control)) return {};
    fiscalprint::readCustomerOf(CPD.CODIGO.get());
    std::string text = fiscalprint::configLine(takesS1(CFI.MODELOIMPFISCAL) ? "S1" : "") + "\r";
    text += fiscalprint::ratesField() + "|0|" + std::to_string(lastNumber) + "\r";
    text += headerLine(source);
    return text + fiscalprint::itemLines(control);
}

// Runs once the return is stored, so no failure here undoes it: each one is told in a box and the
// return stays saved. The progress window is closed before any box opens.
void printFiscalCreditNote(const ReturnSource& source) {
    const std::string control = SGLO.CONTROLPARAFISCAL.str();
    ui::ProgressWindow progress;
    progress.open("Un momento por favor imprimiendo N/C...", "Este procedimiento puede demorar en finalizar.",
                  "Aun después de culminada la impresión.");
    fiscalprint::RequestFiles files;
    if (!fiscalprint::readConfiguration()) {
        progress.close();
        ui::ShowError("No existe la configuración de la impresora fiscal.|La devolución quedó guardada sin imprimir.");
        return;
    }
    fiscalprint::refusedDrawerTold();
    const int model = CFI.MODELOIMPFISCAL;
    // The printer's last number, taken before printing. It goes into the request and later tells a
    // new note from an old number; it stays 0 for model 0 or when the status is not ok.
    long last = 0;
    if (model != 0) {
        const auto status = fiscalprint::askStatus(3);
        if (status.ok) last = status.number;
    }
    const std::string request = creditNoteRequest(control, last, source);
    if (request.empty()) {
        progress.close();
        ui::ShowError("No se encontró la devolución para imprimirla en la impresora fiscal.");
        return;
    }
    const auto r = fiscalprint::readReply(fiscalprint::bridgeCalls().invoice(request));
    progress.close();
    // A refused note has no fiscal number: nothing is stored as printed.
    if (!r.ok || r.number <= 0 || r.number == last) {
        ui::ShowError(
            "La impresora fiscal no imprimió la nota de crédito.|La devolución quedó guardada sin número "
            "fiscal.");
        return;
    }
    // Model 0 ends here: no number, model or serial is stored.
    if (model == 0) return;
    // Asked before the transaction starts, so no transaction is open while the printer answers.
    const std::string serial = fiscalprint::printerSerial();
    const int rc = withinTransaction({&CPDOCUML.file()}, [&] {
        // The header is read again inside the transaction, so that put writes back a record just
        // read with the four fiscal fields changed.
        if (!fiscalprint::readHeader(control)) return rt::errorCode();
        // Keeps the last eight digits: 123456789 is stored as 23456789.
        CPD.COM_FISCAL = r.number % 100000000;
        CPD.MODELOIMP = std::to_string(model);
        CPD.SERIALIMP = serial;
        CPD.COM_FISCAL_Z = 0;
        return CPDOCUML.file().put();
    });
    // The note is already printed by now, so the box gives its number, which the stored return
    // lacks.
    if (rc)
        ui::ShowError("Error grabando el número fiscal " + std::to_string(r.number) +
                      " en la devolución. Error: " + rt::errorText());
}

// Tells the subscribers of a return, sale or purchase. Nothing is sent unless the service is
// switched on, has a token and DCT.COMPRAVENTA is 0.
void notifyReturn(const ReturnDraft& draft) {
    if (DCT.ACTIVARORVEXBEACON != 1 || rt::blank(DCT.TOKENORVEXBEACON.str()) || DCT.COMPRAVENTA != 0) return;
    const bool sales = draft.sales();
    const std::int32_t now = rt::clock();
    const int hours = rt::hours(now);
    char clock[16];
    // Twelve-hour clock: hour 0 shows as 12 AM, 12 as 12 PM and 13 as 01 PM.
    std::snprintf(clock, sizeof clock, "%02d:%02d %s", hours % 12 == 0 ? 12 : hours % 12, rt::minutes(now),
                  hours < 12 ? "AM" : "PM");
    const std::int32_t today = rt::today();
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", rt::day(today), rt::month(today), rt::year(today));
    NotifyArgs a;
    a.host = clipped(DCT.HOSTNOTIFY.str());
    a.port = DCT.PUERTONOTIFY;
    a.token = clipped(DCT.TOKENORVEXBEACON.str());
    a.number = sales ? 64 : 54;
    a.channels = "1|2|3";
    a.title = sales ? "Notificación de devolución total en venta" : "Notificación de devolución total en compra";
    a.content = std::string(sales ? "Se procesó una devolución total de venta, de la factura "
                                  : "Se procesó una devolución total de compra, de la factura ") +
                clipped(draft.source.number) + (sales ? ", cliente código " : ", proveedor código ") +
                clipped(draft.source.party) + " Usuario: " + clipped(GLO.CODUSER.str()) + " Fecha: " + date +
                " Hora: " + clock;
    // The same four values are also left in DCT:.
    DCT.NRONOTIFY = a.number;
    DCT.MEDIANOTIFY = a.channels;
    DCT.TITULONOTIFY = a.title;
    DCT.CONTENIDONOTIFY = a.content;
    notificationClient()->sendNotifyToSubscribers(a);  // a failed delivery changes nothing here
}

}  // namespace clinora::sales::returns
