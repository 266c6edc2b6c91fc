#pragma once
// The document a test left in the hand-over globals, for the tests that open
// a totals window, a print or the saver alone, without the window that keys
// it: GLO:CONTROL, GLO:CODIGO, GLO:CODALMENT, the kind by the mode
// (GLO:MOVIMIENTO, GLO:TIPSALIDA; a mode of no posted kind gives a held
// invoice), medical while SGLO.FACTURAMEDICA says so, the regime
// DCT:TIPOREGIMEN, what a window keeps with it, its line sums and the
// customer's credit from the globals they once came from. The windows hold
// their own (keying::KeyedDocument).
#include "core/dictionary/globals.hpp"
#include "sales/globals.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::saving {

inline Document windowDocument() {
    using core::DCT;
    using core::GLO;
    Document d;
    switch (GLO.MOVIMIENTO) {
    case 1: d.kind = GLO.TIPSALIDA == 0 ? DocumentKind::Invoice : DocumentKind::DeliveryNote; break;
    case 2: d.kind = DocumentKind::Quote; break;
    case 3: d.kind = DocumentKind::InvoiceReturn; break;
    case 4: d.kind = DocumentKind::CustomerOrder; break;
    default: d.kind = DocumentKind::HeldInvoice; break;
    }
    d.control = GLO.CONTROL.str();
    d.customer = GLO.CODIGO.str();
    d.warehouse = GLO.CODALMENT.str();
    d.medical = SGLO.FACTURAMEDICA == 1;
    d.regime = DCT.TIPOREGIMEN;
    WindowKept& k = d.kept;
    k.customerKind = GLO.TIPOCLI.str();
    k.walkInName = SGLO.NOMBRECLIENTE.str();
    k.sources = SGLO.NROSNE.str();
    k.operations = SGLO.OPERACIONES.str();
    k.receivingWarehouse = GLO.CODALMREC.str();
    k.chequeControl = GLO.CONTROLCH.str();
    k.billsDescription = SGLO.DESCRIPGIR.str();
    k.billsCollector = SGLO.VENDEDOR.str();
    k.billsIssue = GLO.FECHA;
    k.billsDays = SGLO.DIASGIR;
    d.sums.gross = SGLO.MONTOBRUTO.get();
    d.sums.baseGeneral = SGLO.TOTALBASEIMPONIBEDET.get();
    d.sums.baseReduced = SGLO.TOTALBASEIMPONIBERDET.get();
    d.sums.baseLuxury = SGLO.TOTALBASEIMPONIBELDET.get();
    d.sums.rateTax2 = SGLO.PORIMP2.get();
    d.sums.rateTax3 = SGLO.PORIMP3.get();
    d.credit.limit = SGLO.LIMITECRE.get();
    d.credit.balance = SGLO.SALDOCLI.get();
    d.credit.allowed = SGLO.PERCREDITO != 0;
    return d;
}

// That document of `kind`, the header in the CPD: buffer, the copies
// GLO:CANCOPIAS, with `values`.
inline Draft draftOf(DocumentKind kind, const TotalsValues& values = {}) {
    Document document = windowDocument();
    document.kind = kind;
    return draftOf(document, values, core::GLO.CANCOPIAS);
}

}  // namespace clinora::sales::saving
