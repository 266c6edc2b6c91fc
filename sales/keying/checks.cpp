/*
 * Holds the questions and refusals that stand between a sales document window and its totals, its
 * customer and the cash drawer. The functions show their own message boxes and hand back a plain
 * answer, so the window only has to go on or stop. Pickers and password windows reply through GLO
 * and SGLO fields, which is why these are reset before such a call and read right after it.
 * ReducedVat is the one part with state of its own: what offer() records is what undo() needs to
 * put the lines back.
 */
#include "sales/keying/checks.hpp"

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/programs.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/message.hpp"
#include "sales/globals.hpp"
#include "sales/keying/pickers.hpp"
#include "sales/linewin/linewin.hpp"

namespace clinora::sales::keying {

using namespace core;
using rt::Decimal;

namespace {

using rt::clipped;

// Only reports: the caller still has to decide what to do with its own state after the failure.
void lineReadFailed(int rc) {
    ui::Message("Error asignando clave no se recalculó la operación. Error : " + rt::errorTextFor(rc),
                "Mensaje de Error", rt::Icon::Information);
}

}  // namespace

// Starts from a cleared state, so each false return leaves both SGLO fields at 0. The members and
// the flags are set only after retaxLines has succeeded.
bool ReducedVat::offer(const std::string& control, const Decimal& baseA, const Decimal& rateA, const Decimal& rateB,
                       const Decimal& rateC) {
    clear();
    // Zero stands for no band applying, and the user is then not asked at all.
    const Decimal reduced = reducedRate(baseA, rateB, rateC);
    if (reduced.isZero()) return false;
    if (ui::Message("Paga factura con medios electrónicos ?", "Mensaje al usuario", rt::Icon::Question,
                    rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) != rt::BUTTON_YES)
        return false;
    // stamps_ collects the changed lines; undo() passes it back so that only these are returned to
    // the old rate.
    if (int rc = retaxLines(control, rateA, reduced, &stamps_)) {
        lineReadFailed(rc);
        stamps_.clear();
        return false;
    }
    from_ = rateA;
    to_ = reduced;
    SGLO.VatReduction = 1;
    // With rate B at 9, a reduced rate of 9 gives 3; any other reduced rate gives 5.
    SGLO.VatReductionPercent = reduced == rateB ? 3 : 5;
    return true;
}

// Runs the same retaxing with the rates swapped, from to_ back to from_. With no stamps there is
// nothing to revert, so calling it without an accepted offer only clears. The state is cleared
// last because the retaxing reads it, and it is cleared even when a read failed.
void ReducedVat::undo(const std::string& control) {
    if (!stamps_.empty())
        if (int rc = retaxLines(control, to_, from_, &stamps_, true)) lineReadFailed(rc);
    clear();
}

// Leaves the document's lines as they are. Calling it before undo() would lose the stamps and with
// them the way back to the old rate.
void ReducedVat::clear() {
    stamps_.clear();
    from_ = to_ = Decimal();
    SGLO.VatReduction = 0;
    SGLO.VatReductionPercent = 0;
}

// The tests run in a fixed order and stop at the first hit, so a document with several problems
// shows them one at a time. Serials and prices matter only in invoice and delivery note modes; the
// rate test applies to every mode.
bool linesRefused(const LineTotals& t, bool held, Mode m) {
    const bool invoiceLike = m == Mode::Invoice || m == Mode::DeliveryNote;
    if (held && t.fromDeliveryNote != 0) {
        ui::Warn("Existen productos provenientes de Notas de Entrega no se puede guardar.");
        return true;
    }
    if (invoiceLike && t.missingSerials != 0) {
        ui::Message("Existen productos a los cuales no se le han asignados los seriales.",
                    held ? "Mensaje de Advertencia" : "Mensaje de Advertencias", rt::Icon::Information);
        return true;
    }
    if (invoiceLike && t.withoutPrice != 0) {
        ui::Message(held ? "Existen productos provenientes de un pedido a los cuales no se le han asignados los datos."
                         : "Existen productos a los cuales no se le han asignado precio.",
                    "Mensaje de Advertencias", rt::Icon::Information);
        return true;
    }
    // The totals take the tax by the station's three rates: a line at another rate would be lost.
    if (t.unmatchedRate != 0) {
        ui::ShowError(unmatchedRateText(t) +
                      "|Corrija la línea o las tasas de la estación (IVAA, IVAB, IVAC) antes de totalizar.");
        return true;
    }
    return false;
}

// The trim removes the padding of the picture: a rate of 8 reads "8.00 %" in the sentence.
std::string unmatchedRateText(const LineTotals& t) {
    return "El producto " + t.unmatchedProduct + " lleva el impuesto al " +
           std::string(rt::trim(rt::formatNumber(t.unmatchedRateValue, "@n5.2"))) +
           " %, que no es una tasa de la estación.";
}

// A warning only: it returns nothing, so a shortage does not stop the caller.
void warnStockShortage(const std::string& control) {
    const std::string product = productShortOfStock(control);
    if (!product.empty())
        ui::Warn("Las existencias del producto " + product + " son menores que el total de lo facturado.");
}

// PRO must already hold this customer, since the blocking days are read from its buffer and not
// looked up by code.
bool overdueCustomerAllowed(const std::string& code, std::int32_t today) {
    if (!hasOverdueInvoice(code, PRO.DIASBLOQUEO, today)) return true;
    if (GLO.PERMITEFACCONVENCIDAS == 1) {
        ui::Message(
            "El cliente seleccionado posee facturas vencidas,|No debería vender hasta tanto el cliente "
            "salde su deuda pendiente.",
            "Mensaje de Advertencia", rt::Icon::Information);
        return true;
    }
    // Reset first, so an authorisation given earlier in the session cannot count for this
    // customer; only ClaveFac setting it to 1 lets the sale through.
    GLO.PASOCLAVE = 0;
    if (!ui::Confirm("El cliente seleccionado posee facturas vencidas,|No puede comprar hasta tanto salde su deuda "
                     "pendiente.|¿Desea facturarle al cliente y omitir ésta advertencia?. ",
                     true))
        return false;
    ClaveFac();
    return GLO.PASOCLAVE == 1;
}

// Three outcomes besides a copy must be told apart: nothing picked or the document not found gives
// an empty control with declined false, while a refused copy sets declined.
EarlierDocument chooseEarlierDocument(Source kind, Mode into) {
    EarlierDocument out;
    // The pickers answer through these fields. A value left from an earlier import would look like
    // a choice when the user cancels.
    GLO.NUMNE = "";
    SGLO.NUMCON = "";
    SGLO.NUMFACESP = "";
    SGLO.PEDIDOSCLI = "";
    ui::GlobalRequest = ui::SelectRecord;
    std::string chosen;
    switch (kind) {
    case Source::Quote:
        SeleccPresupuesto();
        chosen = SGLO.NUMCON.str();
        break;
    case Source::Order:
        SeleccPedidosCli();
        chosen = SGLO.PEDIDOSCLI.str();
        break;
    case Source::Held:
        SeleccFacturaEspera();
        chosen = SGLO.NUMFACESP.str();
        break;
    case Source::DeliveryNote:
        GLO.TIPREG = 1;  // the delivery notes picker lists those of GLO:TIPREG: the customers'
        SeleccNotaEntrega();
        chosen = GLO.NUMNE.str();
        break;
    case Source::Invoice:
        SeleccFacturaFor(1);
        chosen = SGLO.NUMFACESP.str();
        break;
    }
    chosen = clipped(chosen);
    if (chosen.empty()) return out;
    // Read through the alias, with its own buffer, to get the number the user knows; the picker
    // hands back the control.
    CPDALIAS.buffer().clear();
    ACP.CONTROL = chosen;
    if (CPDALIAS.file().get(ACP.KEYCPD01) != 0) return out;
    const std::string number = clipped(ACP.NUMREF.get());
    struct Ask {
        const char* question;
        bool yes;
    };
    // The flag picks the default button: Yes for quotes and delivery notes, No for the other
    // kinds.
    const Ask ask = kind == Source::Quote          ? Ask{"Desea Ud. copiar la cotización nro. ", true}
                    : kind == Source::Order        ? Ask{"Desea Ud. copiar el pedido nro. ", false}
                    : kind == Source::Held         ? Ask{"Desea Ud. copiar la factura en espera nro. ", false}
                    : kind == Source::DeliveryNote ? Ask{"Desea Ud. copiar la nota de entrega o remisión nro. ", true}
                                                   : Ask{"Desea Ud. copiar la factura nro. ", false};
    if (ui::Message(ask.question + number, "Mensaje de Confirmación", rt::Icon::Exclamation,
                    rt::BUTTON_YES | rt::BUTTON_NO, ask.yes ? rt::BUTTON_YES : rt::BUTTON_NO) != rt::BUTTON_YES) {
        // All four are emptied again, so no window reading them later takes the declined document
        // as chosen.
        SGLO.NUMCON = "";
        SGLO.PEDIDOSCLI = "";
        SGLO.NUMFACESP = "";
        GLO.NUMNE = "";
        out.declined = true;
        return out;
    }
    noteImported(kind, number);
    out.source = std::string(sourceCode(kind)) + "=" + number;
    auto askUpdate = [&](const std::string& q) {
        out.updatePrices = ui::Message(q, "Mensaje de Confirmación", rt::Icon::Exclamation,
                                       rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) == rt::BUTTON_YES;
    };
    // Held invoices and plain invoices get no repricing question, so updatePrices stays false for
    // them. A quote or order going into a delivery note skips it too when DCT.PRECIONE is 1.
    if (kind == Source::Quote || kind == Source::Order) {
        const std::string q = "Desea Ud. actualizar automaticamente los precios de la cotización nro. " + number;
        if (into != Mode::DeliveryNote)
            askUpdate(q);
        else if (DCT.PRECIONE != 1)
            askUpdate(q + "|Según los nuevos precios de los productos.");
    } else if (kind == Source::DeliveryNote) {
        askUpdate("Desea Ud. actualizar automaticamente los precios de la nota de entrega o remisión nro. " + number +
                  "|Según la los nuevos precios de los productos.");
    }
    // Set for every kind, not only invoices: the copy finds its document here and its kind in
    // CopySourceKind. The cast relies on Source keeping the order listed beside that field.
    SGLO.NUMFACESP = chosen;
    SGLO.CopySourceKind = std::uint8_t(kind);
    out.control = chosen;
    return out;
}

void openCashDrawerAsked() {
    data::RecordFile& users = SECUSUML.file();
    // Remembers whether the file was opened here, so that a file someone else had open is not
    // closed under them.
    const bool opened = !users.isOpen();
    if (opened && users.openOrCreate() != 0) return;
    const bool anyUser = users.records() > 0;
    if (opened) users.close();
    if (anyUser) {
        GLO.PASOCLAVE = 0;
        Clave();
        if (GLO.PASOCLAVE != 1) return;
    }
    // The key opens the station's own drawer, fiscal printer or not.
    rt::LaunchOptions o;
    // The sales window goes on without waiting for the drawer program to end.
    o.wait = false;
    rt::launch({programPath("drawerkick"), clipped(GLO.PUERTOGAVETA.str()) + "/" + clipped(DCT.STRINGAVETA.str())}, o);
}

}  // namespace clinora::sales::keying
