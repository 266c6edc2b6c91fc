// "Totalizar pago factura": the collection of one customer document. Its
// window and posting are the payables' one-document payment working on a
// customer: payment numbers from the payables counter, the withholdings as
// "N/Dx..." notes, no cash box and no bank movement.
#include "core/dictionary/files/cpdocuml.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/windows/keyed_party.hpp"
#include "receivables/account/account.hpp"
#include "receivables/globals.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables {

void totalpagoCXC_UNO() {
    const std::string control = RGLO.CONTROLCOBRO.str();
    if (control.empty()) return;
    // The amount marked on this station, else the one stored on the document.
    Decimal amount;
    if (const Mark* m = paymentMarks().find(control)) {
        amount = m->amount;
    } else {
        core::CPD.CONTROL = control;
        if (core::CPDOCUML.file().isOpen() && core::CPDOCUML.file().get(core::CPD.KEYCPD01) == 0)
            amount = core::CPD.MONTOPAG.get();
    }
    payables::PGLO.GRABO = 0;
    bool leftBack = false;
    // Opened by name: the customer keyed is in the globals.
    payables::collectOneDocument(payables::partyInGlobals(), control, amount, &leftBack);
    if (leftBack) RGLO.GRABO = 0;  // any other way out leaves it as the caller set it
    if (payables::PGLO.GRABO != 1) return;
    RGLO.GRABO = 1;
    paymentMarks().set(control, Mark{});
}

}  // namespace clinora::receivables
