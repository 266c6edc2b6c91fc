#pragma once
// GLO: and DCT: globals the sales module declares itself: one copy per
// process, shared by its document windows, line forms, totals windows,
// savers, bills and fiscal exchange. Those the print formats read too
// (GLO:TIPO, GLO:NUMFAC, GLO:CANCOPIAS, DCT:CONTROLGIR...) are coremod's GLO and DCT.
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/rt/queue.hpp"

namespace clinora::sales {

// One open document of the customer, as the balances window lists it.
// FLAG: "0" not yet due, "1" 1-30 days overdue, "2" 31-60, "3" 61-90,
// "4" 91-120, "5" more than 120.
struct BalanceDocument {
    core::CStr<21> NUMERO;
    core::Long FECEMIS = 0;
    core::Long FECVENC = 0;
    core::Dec17_2 MONTOSAL;
    std::string FLAG = "0";
};

struct SalesGlobals {
    // --- the line being keyed
    core::CStr<16> CODSER;       // GLO:CODSER, the service provider of the line
    core::CStr<16> CODVENDEDOR;  // GLO:CODVENDEDOR, the salesperson of the line
    // --- the customer's ageing, written by prepararSaldos(), with the documents behind it
    core::Dec15_2 SALDOPORVENCER, SALDOVENCIDO, SALDOA30, SALDOA60, SALDOA90, SALDOA120, SALDOM120;
    rt::Queue<BalanceDocument> BalanceDocumentQueue;

    // --- hand-over of a document form to the totals windows
    core::Dec17_2 MONTOBRUTO;                                                          // GLO:MONTOBRUTO
    core::Dec17_2 TOTALBASEIMPONIBEDET, TOTALBASEIMPONIBERDET, TOTALBASEIMPONIBELDET;  // the three bases
    core::Dec17_2 PORIMP, MONTOIMP;                        // GLO:PORIMP, GLO:MONTOIMP: the header's first tax
    core::Dec17_2 PORIMP2, PORIMP3, MONTOIMP2, MONTOIMP3;  // second and third tax
    core::Dec17_2 LIMITECRE, SALDOCLI;                     // the customer's credit limit and balance
    core::Byte PERCREDITO = 0;                             // GLO:PERCREDITO: the customer may buy on credit
    core::Byte FACTURAMEDICA = 0;                          // GLO:FACTURAMEDICA: called by the medical invoice form
    core::CStr<101> NOMBRECLIENTE;                         // GLO:NOMBRECLIENTE, the name the document form kept
    core::CStr<31> OPERACIONES;                            // GLO:OPERACIONES: the document's classifier
    core::Byte CASHONLY = 0;                               // the cash-only totals window is the one saving

    // --- totals windows, payment detail, savers
    core::Byte GRABO = 0;                      // GLO:GRABO: 1 the document was stored
    core::Byte GRABO1 = 0;                     // GLO:GRABO1: 1 the payment detail was accepted
    core::Byte FACESPERA = 0;                  // GLO:FACESPERA: the invoice is being held
    core::Dec17_2 ESTATRAN;                    // GLO:ESTATRAN: the credit part shown by Limite
    core::Dec17_2 MONTOPACIENTE;               // GLO:MONTOPACIENTE, the patient share of a medical invoice
    core::Dec<13, 2> TOTALVENTA;               // GLO:TOTALVENTA
    core::CStr<20> CLIENTEVENTA, NUMEROVENTA;  // GLO:CLIENTEVENTA, GLO:NUMEROVENTA
    core::CStr<50> CONTROLPARAFISCAL;          // DCT:CONTROLPARAFISCAL: the document the fiscal printer takes
    core::Dec17_2 BASERETPAGO;                 // GLO:BASERETPAGO: the income-tax withholding base
    // GLO:TOTALFACTURA, GLO:TOTALPAGOFACTURA, GLO:TOTALCAMBIO: the last saved
    // invoice's total, amount paid and change (set by the invoice saver).
    core::Dec17_2 TOTALFACTURA, TOTALPAGOFACTURA, TOTALCAMBIO;
    core::CStr<256> NROSNE;  // DCT:NROSNE, the auxiliary number of the header

    // --- bills of exchange
    core::Long NUMGIR = 0;                    // GLO:NUMGIR, number of bills (0 to 99)
    core::CStr<41> DESCRIPGIR;                // GLO:DESCRIPGIR
    core::Long DIASGIR = 0;                   // GLO:DIASGIR, days between due dates
    core::Long FECVEN = 0;                    // GLO:FECVEN, first due date
    core::CStr<16> VENDEDOR;                  // GLO:VENDEDOR, the collector
    core::Dec17_2 MONTOMANEJO, MONTOINTERES;  // GLO:MONTOMANEJO, GLO:MONTOINTERES
    core::Byte GRABOGIROS = 0;                // GLO:GRABOGIROS: the bills were accepted
    core::Byte IMPGIR = 0;                    // GLO:IMPGIR
    core::Byte COMISV = 0;                    // GLO:COMISV
    core::CStr<11> NUMCOMPRA;                 // GLO:NUMCOMPRA, the bill handed to the bill form

    // --- fiscal printer
    core::Long ULTIMOCONTROLFISCAL = 0;  // DCT:ULTIMOCONTROLFISCAL
    core::Byte VatReduction = 0;         // electronic-payment VAT reduction applies
    core::Byte VatReductionPercent = 0;
    core::Byte ExamsSelected = 0;  // SalesExamsSelected: the exam picker closed with exams marked

    // --- line posting
    core::CStr<20> NUMCON;  // GLO:NUMCON

    // --- the sales document window: what its import pickers hand back
    core::CStr<21> NUMFACESP;       // GLO:NUMFACESP, a held invoice or invoice to copy
    core::CStr<20> PEDIDOSCLI;      // GLO:PEDIDOSCLI, a customer order to copy
    core::CStr<11> TIPTRAN;         // GLO:TIPTRAN, the kind a document picker lists
    core::CStr<21> FACDEV;          // GLO:FACDEV, the invoice to return
    core::Byte TIENESERIAL = 0;     // GLO:TIENESERIAL: a copied line still needs its serials
    core::Byte CopySourceKind = 0;  // 0 invoice, 1 delivery note, 2 quote, 3 order, 4 held invoice
};
extern SalesGlobals SGLO;

}  // namespace clinora::sales
