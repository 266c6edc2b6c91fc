#pragma once
// The station settings window: the station number, the format and printer
// of every kind of document, the copies, the programmed keys, the fiscal
// printer, the cash drawer and the pole display of this workstation.
#include <functional>
#include <optional>
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::shell {

// Opened by the frame's "P&arámetros de la estación"; always a change form.
// It starts from the station settings file; OK stores the fiscal printer's
// record (only on a station with a fiscal printer), the month end of the
// closing date, copies the company parameters into the globals, and writes
// the file (which rebuilds the document-format queue). Cancel puts every
// station global back as the file holds it and writes nothing.
void UpdateParaEstacion();

// What a printer button of the window copies into a kind's four printer
// settings: a printer (device and port its queue's name) or a PDF file
// (device "PDF", the file as its port).
struct CurrentPrinter {
    std::string device, port;
    int copies = 0, paper = 0;
};
// Where the window asks for it; nothing when the user cancelled. The
// default is the printer set-up of the frame's "Configurar impresora",
// whose choice stays this kind's only: the program's current printer is
// left as it was.
std::function<std::optional<CurrentPrinter>()>& currentPrinterSource();
std::optional<CurrentPrinter> chooseKindPrinter();

// The price as "T&est producto" sends it to the pole display: 12 characters,
// two decimals, point (separator 0) or comma (1) before them; empty for any
// other separator.
std::string poleDisplayPrice(const rt::Decimal& amount, int separator);

}  // namespace clinora::shell
