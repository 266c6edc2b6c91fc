#pragma once
// The sales windows' exchange with the fiscal printer bridge: the status
// query when an invoice or return window opens, the fiscal print of a saved
// invoice, and the reprint of the station's last document.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "sales/globals.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::fiscalprint {

// --- request texts (read the stored records, write nothing) ---
// Line 0 of every request from the CONFIGFISCAL record "1" in CFI: and
// DCT:PAISLICENCIA: columns|port|baud|parity|stop|data|serial|option|model|country.
std::string configLine(const std::string& option);
// The station's three VAT rates for the printer's table ("16.00|8.00|0.00"),
// as its sales tax them: the company's rate as the general one while the
// station has set none.
std::string ratesField();
// The status request: line 0 with the option the model takes and the
// document kind, "1" invoice, "-1" return.
std::string statusRequest(int mode);
// The invoice request of the stored document `control`, with `lastNumber`
// as the last fiscal number. Empty when its header is missing.
std::string invoiceRequest(const std::string& control, long lastNumber);
// The item lines of the stored document `control` (kit components left
// out), as the invoice request ends: the return's credit note sends them too.
std::string itemLines(const std::string& control);

// --- replies ---
struct Reply {
    bool ok = false;     // flag "1"
    long number = 0;     // field 2 as a number (0 when it is none)
    std::string serial;  // field 3
};
Reply readReply(const std::string& reply);

// The bridge's exports the exchanges call: fiscal/client.hpp's unless a
// test answers them.
struct BridgeCalls {
    std::function<std::string(std::string_view)> invoice{}, status{}, nonFiscal{};
};
// Installs the calls (an empty member keeps the bridge's) and forgets the serial the
// printer before them gave; returns the ones before.
BridgeCalls setBridgeCalls(BridgeCalls calls);
BridgeCalls& bridgeCalls();

// The calls installed while it lives, the ones before put back when it goes
// however its scope is left: a test's calls answer from its own frame, and
// a failed assertion leaves that frame early.
class BridgeCallsStandIn {
public:
    explicit BridgeCallsStandIn(BridgeCalls calls) : previous_(setBridgeCalls(std::move(calls))) {}
    ~BridgeCallsStandIn() { setBridgeCalls(std::move(previous_)); }
    BridgeCallsStandIn(const BridgeCallsStandIn&) = delete;
    BridgeCallsStandIn& operator=(const BridgeCallsStandIn&) = delete;

private:
    BridgeCalls previous_;
};

// --- the exchanges ---
// The status query of the document kind `mode` (GLO:MOVIMIENTO: 3 a
// return); an answer keeps the printer's serial.
Reply askStatus(int mode);
// The one serial every fiscal document of the station stores: the printer's
// own, as it last reported it; the one typed in the station's settings only
// while the printer has reported none.
std::string printerSerial();
// When the window of a document of `kind` opens (GLO:IMPFISCAL 1; an
// invoice, a delivery note or a return): asks the printer for its last
// number into DCT:ULTIMOCONTROLFISCAL. False (the number kept) when the
// printer did not answer.
bool queryFiscalStatus(saving::DocumentKind kind);
// After a saved invoice on a fiscal station: the stored invoice
// DCT:CONTROLPARAFISCAL printed as a fiscal document. Printed: its fiscal
// number, printer model and serial written onto the stored header with the
// configuration's print mark, in one transaction; DCT:ULTIMOCONTROLFISCAL
// takes the number. Not printed (flag 0, the number unchanged, no answer):
// nothing is written and the user is told. True when printed and stored.
bool sendToFiscalPrinter();

// --- reprint of the last document ---
// What the reprint hands a print format: the station's format file of the
// kind, and "CREDITO" or "CONTADO" as the document was issued.
struct FormatRequest {
    std::string reportFile;
    std::string kind;
};
// The print formats the reprint hands a document to: the invoice format and
// the special formats (delivery note, quote, return), each printing the
// header held in TEMPCPDOCU under GLO:CONTROL with its lines. By default the
// report library's "Formatos_Factura" and "Formatos_Especiales"; unset (an
// empty member): nothing is printed.
struct DocumentFormats {
    void (*invoice)(const FormatRequest&) = nullptr;  // FORMATOS_FACTURA
    void (*special)(const FormatRequest&) = nullptr;  // FORMATOS_ESPECIALES
};
// Installs the formats; returns the ones before.
DocumentFormats setDocumentFormats(DocumentFormats formats);

// The lines of REIMPFISCAL.TXT for the stored invoice `control` (each at
// most 40 characters). Empty when its header is missing.
std::vector<std::string> reprintLines(const std::string& control);
// The document window's reprint of the station's last document of the
// window's `kind`: on a fiscal station the last invoice as a non-fiscal
// copy, elsewhere through the print formats (an order prints none).
// An invoice prints in the station's format (DCT:FACTURA), or, given a
// `biller` (the medical invoice window's current salesperson), in the
// biller's own (VEN:NOMBREFORMATOFAC): a biller that names none refuses
// the reprint and prints nothing.
// Leaves GLO:CONTROL, GLO:CODIGO and GLO:TIPREG at the printed document's.
void reprintLastDocument(saving::DocumentKind kind, const std::optional<std::string>& biller = std::nullopt);

}  // namespace clinora::sales::fiscalprint
