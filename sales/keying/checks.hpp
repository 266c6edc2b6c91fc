#pragma once
// The checks and questions a sales document window asks around its totals
// and its customer: the electronic-payment VAT reduction and its undo, the
// stock warning, the overdue-invoice check with its authorisation, the
// import of an earlier document, the cash drawer. Each shows its own boxes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "sales/keying/pending.hpp"
#include "sales/keying/routines.hpp"

namespace clinora::sales::keying {

// The VAT reduction of the open document for payment by electronic means.
class ReducedVat {
public:
    // Asks "Paga factura con medios electrónicos ?" when the base at rate A
    // falls in a band (reducedRate); Yes puts the lines at rate A on the
    // reduced rate and sets SGLO.VatReduction / VatReductionPercent. True
    // when the lines changed.
    bool offer(const std::string& control, const rt::Decimal& baseA, const rt::Decimal& rateA, const rt::Decimal& rateB,
               const rt::Decimal& rateC);
    // Nothing was stored: the lines it changed go back to rate A (a line that
    // was at the reduced rate before keeps it).
    void undo(const std::string& control);
    // Forgets a reduction whose document was stored.
    void clear();

private:
    rt::Decimal from_, to_;
    std::vector<std::string> stamps_;
};

// The lines' refusals before a totals window (`held` false) or the
// held-invoice save: lines from delivery notes (held), serials missing or
// lines without price (invoices and delivery notes), a taxed line at none
// of the station's rates. The first refusal's box is shown; true when refused.
// `m`: the document's mode.
bool linesRefused(const LineTotals& t, bool held, Mode m);
// "El producto ... lleva el impuesto al ... %, que no es una tasa de la
// estación." for the first taxed line at none of the station's rates.
std::string unmatchedRateText(const LineTotals& t);

// "Las existencias del producto ... son menores que el total de lo
// facturado." for the first product of `control` short of stock.
void warnStockShortage(const std::string& control);

// Customer `code` (in PRO:, with its blocking days PRO:DIASBLOQUEO) with an
// overdue invoice: a warning when overdue sales are permitted
// (GLO:PERMITEFACCONVENCIDAS), else the question and ClaveFac. False when
// the customer may not be invoiced now.
bool overdueCustomerAllowed(const std::string& code, std::int32_t today);

// The picker of an earlier document of `kind` and the copy question, then
// the repricing question of a quote, an order or a delivery note, as the
// document of mode `into` asks it.
struct EarlierDocument {
    std::string control;    // the chosen document; empty when none or declined
    bool declined = false;  // one was chosen and its copy declined
    bool updatePrices = false;
    std::string source;  // how the document notes it came from the chosen one ("PRE=000007")
};
// DCT:NROSNE notes the source; SGLO.NUMFACESP and SGLO.CopySourceKind name it.
EarlierDocument chooseEarlierDocument(Source kind, Mode into);

// The station's cash drawer: at once when no user is on file, else after
// Clave authorised a user.
void openCashDrawerAsked();

}  // namespace clinora::sales::keying
