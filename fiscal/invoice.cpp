// _IfImprimirFactura: reads the request, opens the printer and the drawer,
// prints the document's head, items and closing, and answers with the number
// the printer filed it under.
#include <cstdio>

#include "fiscal/bridge.hpp"

namespace clinora::fiscal {
namespace {

using namespace std::literals;

bool libraryDrawerFirst(int model) { return model == 0 || model == 17 || (model >= 30 && model <= 33); }
bool libraryDrawerAfter(int model) {
    return model == 6 || model == 7 || model == 8 || model == 11 || model == 16 || model == 17 ||
           (model >= 30 && model <= 33);
}

void VmaxfpiReadPriceMode(Bridge& b) {
    auto& s = b.s;
    s.PriceMode = 0;
    s.lastStatus = b.vmaxfpiCommand("\x05\x07"sv, "\x00\x00"sv);
    std::string field;
    if (s.lastStatus == 0 && b.vmaxfpiField(10, field)) s.PriceMode = wholeNumber(trimControl(field));
}

// The drawer text left empty takes the model's own command, which the
// command libraries send again after the head.
void openDrawerFirst(Bridge& b, std::string& drawer) {
    auto& s = b.s;
    const auto& v = b.io.vendors;
    const int model = s.model;
    switch (b.family()) {
    case PrinterFamily::CommandLibrary:
        if (model == 0) {
            if (drawer.empty()) drawer = "w";
            b.SendLibraryCommand(drawer, 10);
        } else if (libraryDrawerFirst(model)) {
            if (drawer.empty()) drawer = "0";
            b.SendLibraryCommand(drawer, 10);
        }
        break;
    case PrinterFamily::DirectSerial:
        if (model == 20) {
            b.AppendCommandField(drawer.empty() ? "\x07\x07"s : drawer, true);
            b.AppendCommandField("\x00\x00"sv, false);
            b.ExchangeFrame();
            b.AppendCommandField("\x07\x07"sv, true);
            b.AppendCommandField("\x00\x01"sv, false);
            b.ExchangeFrame();
        } else if (model >= 1 && model <= 3) {
            b.AppendCommandField(drawer.empty() ? "{"s : drawer, true);
            b.AppendCommandField("\x00\x00"sv, true);
            b.ExchangeFrame();
        }
        break;
    case PrinterFamily::Bemafi:
        s.lastStatus = v.bemafi->Bematech_FI_AccionaGaveta();
        b.ShowBemafiStatus("Bematech_FI_AccionaGaveta", s.lastStatus);
        break;
    case PrinterFamily::Mscifw:
        s.lastStatus =
            v.mscifw->msc_imprime(25, "", "", "", "", "", static_cast<std::int16_t>(s.libraryHandle), 1, 1, b.buffer());
        break;
    case PrinterFamily::Winfis: s.lastStatus = v.winfis->MandaPaqueteFiscal(s.libraryHandle, "{"); break;
    case PrinterFamily::Vmax2: s.lastStatus = v.vmax2->AbrirCajonDinero(0); break;
    default: break;
    }
}

// A document the printer refused or the user aborted is cancelled where the
// family has a call for it; the others keep it open until the printer's
// own time-out or the next opening.
void cancelDocument(Bridge& b) {
    if (b.family() != PrinterFamily::Bemafi) return;
    b.s.lastStatus = b.io.vendors.bemafi->Bematech_FI_AnulaCupon();
}

void finishNumber(BridgeSession& s) {
    const int model = s.model;
    if (model == 9 || (model >= 21 && model <= 28)) return;
    if (model == 20) {
        if (s.FiscalNumber.size() < 8) s.FiscalNumber.insert(0, 8 - s.FiscalNumber.size(), '0');
        return;
    }
    // A number that does not read as one counts as 0.
    long long n = 0;
    const std::string tail = lastChars(s.FiscalNumber, 8);
    bool digitsOnly = !tail.empty();
    for (char c : tail) digitsOnly = digitsOnly && c >= '0' && c <= '9';
    if (digitsOnly) n = std::stoll(tail);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08lld", n + 1);
    s.FiscalNumber = buf;
}

}  // namespace

std::string invoiceExport(Bridge& b, std::string_view request) {
    auto& s = b.s;
    // 1-2: the lines and the configuration.
    const auto lines = invoiceRequestLines(request);
    auto line = [&](std::size_t n) { return n < lines.size() ? std::string_view(lines[n]) : std::string_view(); };
    b.ParseConfigLine(line(0));
    // 3: records and tax line.
    s.reg = RegOperacionFiscal{};
    s.item = RegItemFactura{};
    s.TaxClassTotals = {};
    s.SerialList.clear();
    s.PaymentList.clear();
    readTaxLine(s, line(1));
    // 4.
    s.ReplyExtra = "00000000";
    s.AbortFlag = false;
    // 5: the header and its payments.
    readHeaderLine(s, line(2));
    // 6.
    s.PriceMode = 0;
    s.ItemCounter = 0;
    bool printed = false;
    // An amount no printer can hold is refused before anything is printed.
    if (requestInRange(s, lines) && b.OpenPrinter()) {
        // A model without a printer behind it, or the raw port, prints no
        // document; the reply must not claim one was numbered.
        const bool printable = b.family() != PrinterFamily::NoPrinter && s.model != -1;
        if (printable) {
            // 7: price mode.
            if (b.family() == PrinterFamily::Vmaxfpi) {
                VmaxfpiReadPriceMode(b);
            } else if (s.model == 17 || (s.model >= 30 && s.model <= 33)) {
                if (s.country == 599) s.PriceMode = 2;
                if (s.country == 809 || s.country == 829 || s.country == 849) {
                    s.PriceMode = 2;
                    s.reg.PvpConIVA = true;
                }
            }
            // 8: the drawer before the document.
            std::string drawer;
            if (s.OpenDrawerFlag) {
                drawer = decodeByteList(s.option);
                openDrawerFirst(b, drawer);
                // Only the user's Abort stops the document here.
                if (b.family() == PrinterFamily::DirectSerial) s.AbortFlag = false;
            }
            // 9: the document's head.
            OpenFiscalDocument(b);
            // 10: the drawer after the head.
            if (s.OpenDrawerFlag && b.family() == PrinterFamily::CommandLibrary && libraryDrawerAfter(s.model))
                b.SendLibraryCommand(drawer.empty() ? "w"s : drawer, 10);
            // 11: the items.
            if (!s.AbortFlag) {
                s.ItemCounter = 0;
                for (std::size_t n = 3; n < lines.size(); ++n) {
                    if (trimControl(lines[n]).empty()) continue;
                    PrintItemLine(b, lines[n]);
                    if (s.AbortFlag) break;
                    b.pause(5);
                }
            }
            // 12-13: totals, closing and the number.
            if (!s.AbortFlag) PrintTotalsAndClose(b);
            if (!s.AbortFlag)
                finishNumber(s);
            else
                cancelDocument(b);
            printed = !s.AbortFlag;
        }
        // 14.
        b.ClosePrinter();
    }
    // 15: a document that was not printed keeps the number it came with.
    if (!printed) {
        s.FiscalNumber = s.reg.sNumeroCF.empty() ? "00000000" : s.reg.sNumeroCF;
        s.ReplyExtra = "00000000";
    }
    s.PaymentList.clear();
    s.SerialList.clear();
    return std::string(printed ? "1" : "0") + s.delimiter + s.FiscalNumber + s.delimiter + s.ReplyExtra;
}

}  // namespace clinora::fiscal
