#pragma once
// The sales line form "Detalle": one line of the open document, keyed by
// code, quantity, price and discount, and stored as soon as it is complete.
// The caller sets GlobalRequest (1 insert, 2 change with the line in the DET:
// buffer) and hands the document the line belongs to, and reads GLO:INSERTAR
// (a line was added: open the form again) and GLO:ESCAPAR (the user left with
// Esc: go on to totalling). The form keys under the document it was handed
// (its price level and customer's tax kind too) and keeps the line's
// warehouse itself, whatever another window or thread leaves in the globals
// meanwhile; the serial, stock and kit windows it opens are handed them, the
// others find the document in the globals.
#include <functional>
#include <string>

#include "sales/lines/line_store.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::lines {

void MovimientoINFO_FrmFor(const LineContext& document);
// The same form for companies that sell phone lines: a line-sale flag with a
// contract and a phone number, the line's serials shown, no fee-scale price
// and no quantity read from a scanned code.
void MovimientoINFO_TELEFONO_FrmFor(const LineContext& document);
// Either form opened alone, on the document the globals name.
void MovimientoINFO_Frm();
void MovimientoINFO_TELEFONO_Frm();

// The windows the form opens that live in other parts of the module: each is
// a plain call on the globals the form sets (see docs/sales.md). Unset ones
// are left out: the provider and salesperson prompts then keep the proposed
// code, the serial window counts the work list as it is, and the stock
// window keeps the line's warehouse.
struct LineWindows {
    // Given the code to propose, the code chosen ("" for none).
    std::function<std::string(const std::string&)> provider;     // PideServidor
    std::function<std::string(const std::string&)> salesperson;  // PideVendedor
    // VendeSerialesFor, on the line handed: fills its work list, sets GLO:TOTALSERIALES.
    std::function<void(const stock::SerialLine&, SerialFlow)> serials;
    // Existencia, given the line's warehouse: the one the line takes its stock from then.
    std::function<std::string(const std::string&)> availability;
    std::function<void(const LineContext&)> components;  // Componentes_Brw, on the line's document
    std::function<void()> extendedText;                  // DescripcionAmpliada
};
LineWindows setLineWindows(LineWindows windows);

}  // namespace clinora::sales::lines
