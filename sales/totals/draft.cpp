// The draft a sales window hands to its save: the header as the window left
// it in the thread's CPD: buffer, the totals' values, and what the window
// keeps beside them, read here from the globals it keys them under. It is
// the windows' side of the hand-over, so the save itself reads none of them.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "sales/globals.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::saving {

using core::CPDOCUML;
using core::GLO;

WindowKept windowKept() {
    WindowKept k;
    k.customerKind = GLO.TIPOCLI.str();
    k.walkInName = SGLO.NOMBRECLIENTE.str();
    k.sources = SGLO.NROSNE.str();
    k.operations = SGLO.OPERACIONES.str();
    k.receivingWarehouse = GLO.CODALMREC.str();
    k.chequeControl = GLO.CONTROLCH.str();
    k.billsDescription = SGLO.DESCRIPGIR.str();
    k.billsCollector = SGLO.VENDEDOR.str();
    k.billsIssue = core::GLO.FECHA;
    k.billsDays = SGLO.DIASGIR;
    return k;
}

Draft draftOf(const Document& document, const TotalsValues& values, int copies) {
    Draft d;
    d.kind = document.kind;
    d.header.copyFrom(CPDOCUML.buffer());
    d.values = values;
    d.control = document.control;
    d.customer = document.customer;
    d.warehouse = document.warehouse;
    d.medical = document.medical;
    d.regime = document.regime;
    d.copies = copies;
    d.kept = windowKept();
    return d;
}

}  // namespace clinora::sales::saving
