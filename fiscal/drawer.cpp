// _IfAbrirGaveta: opens the cash drawer on the printer.
#include "fiscal/bridge.hpp"

namespace clinora::fiscal {

using namespace std::literals;

std::string drawerExport(Bridge& b, std::string_view request) {
    auto& s = b.s;
    b.ParseConfigLine(request);
    const std::string bytes = decodeByteList(s.option);
    bool flag = b.OpenPrinter();
    if (!flag) return "0";
    const auto& vendors = b.io.vendors;
    const auto handle = static_cast<std::int16_t>(s.libraryHandle);
    switch (b.family()) {
    case PrinterFamily::DirectSerial:
        if (s.model == -1) {
            // The raw port has no printer to answer: the drawer opened only
            // if its bytes went out, every one of them.
            flag = !bytes.empty();
            for (char c : bytes) {
                if (!b.io.port->write(std::string_view(&c, 1))) flag = false;
                b.pause(1);
            }
        } else if (s.model != 20) {
            b.AppendCommandField(bytes.empty() ? "{"s : bytes, true);
            b.ExchangeFrame();
        } else {
            // Two drawers.
            b.AppendCommandField("\x07\x07"sv, true);
            b.AppendCommandField("\x00\x00"sv, false);
            b.ExchangeFrame();
            b.AppendCommandField("\x07\x07"sv, true);
            b.AppendCommandField("\x00\x01"sv, false);
            b.ExchangeFrame();
        }
        break;
    case PrinterFamily::CommandLibrary: b.SendLibraryCommand(bytes.empty() ? "0"s : bytes, 30); break;
    case PrinterFamily::Bemafi:
        s.lastStatus = vendors.bemafi->Bematech_FI_AccionaGaveta();
        b.ShowBemafiStatus(s.lastStatus);
        break;
    case PrinterFamily::Mscifw:
        s.lastStatus = vendors.mscifw->msc_imprime(25, "", "", "", "", "", handle, 1, 1, b.buffer());
        break;
    case PrinterFamily::Winfis: s.lastStatus = vendors.winfis->MandaPaqueteFiscal(s.libraryHandle, "{"); break;
    case PrinterFamily::Vmax2: s.lastStatus = vendors.vmax2->AbrirCajonDinero(0); break;
    case PrinterFamily::FiscalUser: flag = vendors.fiscalUser->openCD() != 0; break;
    case PrinterFamily::Vmaxfpi: s.lastStatus = b.vmaxfpiCommand("\x07\x07"sv, "\x00\x00"sv); break;
    case PrinterFamily::NoPrinter: flag = false; break;  // no printer, no drawer behind it
    }
    // A command the user aborted, or a frame without answer, opened no drawer.
    if (s.AbortFlag) flag = false;
    b.ClosePrinter();
    return flag ? "1" : "0";
}

}  // namespace clinora::fiscal
