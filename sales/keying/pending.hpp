#pragma once
// The pending document of a sales document window as data: its lines and
// their totals, what a discarded document or a deleted line takes with it,
// and the header totals handed to the totals window. No window here.
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::keying {

// Nothing, with the two decimals of an amount.
inline rt::Decimal zero() { return rt::Decimal::fromRaw(0, 2); }

// The totals the line list keeps (kit components left out).
struct LineTotals {
    rt::Decimal gross, tax1, tax2, tax3, cost, discount;  // CPD:MONTOBRU, MONTOIMP.., MONTOCOS, MONTODESCUENTO
    rt::Decimal products, services;                       // LOC:TOTPROD, LOC:TOTSERVICIO
    rt::Decimal baseA, baseB, baseC;                      // taxed totals at the three station rates
    int lines = 0;                                        // LOC:CONTADOR
    int missingSerials = 0;                               // GLO:FALTASERIALES (state 2)
    int withoutPrice = 0;                                 // LOC:PED (state 3)
    int fromDeliveryNote = 0;                             // LOC:NOTAENTREGA (DET:ORIGEN 1)
    int withoutSpecialist = 0;                            // LOC:TOTALSINSERVIDOR
    bool readFailed = false;
    // By the station's rates, for the general sales window: the VAT at each
    // (CPD:MONTOIMP, MONTOIMPR, MONTOIMPL), the surcharges, the lines of the
    // automatic service, and the taxed lines whose rate is none of the three
    // (their tax would fall out of the header: the window refuses them).
    rt::Decimal taxA, taxB, taxC, surcharge;
    int automaticService = 0;
    int unmatchedRate = 0;
    std::string unmatchedProduct;
    rt::Decimal unmatchedRateValue;
};
// One pass over the lines of `control`; the station's rates pick the bases.
LineTotals sumLines(const std::string& control, const rt::Decimal& rateA, const rt::Decimal& rateB,
                    const rt::Decimal& rateC, const std::string& automaticService = {});

// A document's lines, or one line with its kit components, dropped (the
// lines store's).
using lines::dropLines;

// The header totals in `h` for the totals window from the lines' totals, on
// `base` (the rate-A base for invoices and quotes, the gross for held
// invoices). Answers the sums the document is handed to the totals with,
// which keep the rates and taxes set to undo them when nothing is stored.
saving::LineSums prepareHeaderTotals(core::CPDOCUML_Record& h, const LineTotals& t, const rt::Decimal& base,
                                     std::int32_t workingDay);
// The header totals in `h` back as `prepared` set them (nothing was stored),
// the taxes the totals window showed as none as none.
void restoreHeaderTotals(core::CPDOCUML_Record& h, const saving::LineSums& prepared,
                         const saving::Totalled& answer = {});
// The lines' totals into the header `h`; `byRate` puts the VAT at rates B and C apart
// (MONTOIMPR, MONTOIMPL), else all of it is MONTOIMP.
void showLineTotals(core::CPDOCUML_Record& h, const LineTotals& t, bool byRate);

}  // namespace clinora::sales::keying
