/*
 * Adds up the lines of a pending document and moves the sums into its header and back. sumLines
 * makes one pass and answers a LineTotals value, which prepareHeaderTotals or showLineTotals then
 * writes to a header record. The caller keeps the LineSums that prepareHeaderTotals answers, since
 * restoreHeaderTotals needs them to put the figures back when nothing was stored.
 */
#include "sales/keying/pending.hpp"

#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/hcmcontratos.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/shared/control_number.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::keying {

using namespace core;
using rt::Decimal;

using rt::clipped;
using lines::eachLine;

LineTotals sumLines(const std::string& control, const Decimal& rateA, const Decimal& rateB, const Decimal& rateC,
                    const std::string& automaticService) {
    LineTotals t;
    t.gross = t.tax1 = t.tax2 = t.tax3 = t.cost = t.discount = zero();
    t.taxA = t.taxB = t.taxC = t.surcharge = t.unmatchedRateValue = zero();
    const std::string service = clipped(automaticService);
    t.products = t.services = t.baseA = t.baseB = t.baseC = zero();
    data::RecordFile& f = DETALIAS.file();
    // The file is closed at the end only if it was opened here, so a caller that already had it
    // open keeps it. When opening fails the sums are all zero, and only readFailed tells that from
    // an empty document.
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate() != 0) {
        t.readFailed = true;
        return t;
    }
    const int rc = eachLine(clipped(control), [&](data::RecordFile&) {
        // Leaving before the count makes a kit with three component rows add one line, with the
        // kit's own amounts.
        if (ADE.COMPONENTE != 0) return;
        const Decimal total = ADE.TOTAL.get();
        ++t.lines;
        t.gross = t.gross + total;
        t.tax1 = t.tax1 + ADE.MONTOIMP.get();
        t.tax2 = t.tax2 + ADE.MONTOIMP2.get();
        t.tax3 = t.tax3 + ADE.MONTOIMP3.get();
        t.cost = t.cost + ADE.MONTOCOS.get();
        t.discount = t.discount + ADE.MONTODESCUENTO.get();
        if (ADE.TIPINV == 1)
            t.services = t.services + total;
        else
            t.products = t.products + total;
        if (ADE.TIPODET == 2) ++t.missingSerials;
        if (ADE.TIPODET == 3) ++t.withoutPrice;
        if (ADE.ORIGEN == 1) ++t.fromDeliveryNote;
        t.surcharge = t.surcharge + ADE.MONTORECARGA.get();
        if (!service.empty() && clipped(ADE.CODPRO.get()) == service) ++t.automaticService;
        {
            const Decimal rate = ADE.IMPPOR.get();
            const Decimal tax = ADE.MONTOIMP.get();
            // The first equal rate wins: if rates A and B were both 8, the tax would go to A. The
            // base chain below tests in the same order, so a line's tax and base land under the
            // same rate.
            if (rate == rateA)
                t.taxA = t.taxA + tax;
            else if (rate == rateB)
                t.taxB = t.taxB + tax;
            else if (rate == rateC)
                t.taxC = t.taxC + tax;
            else if (!tax.isZero() && t.unmatchedRate++ == 0) {
                t.unmatchedProduct = clipped(ADE.CODPRO.get());
                t.unmatchedRateValue = rate;
            }
        }
        // A line of 100.00 without tax adds to the gross but to no base.
        if (!ADE.MONTOIMP.get().isZero()) {
            const Decimal rate = ADE.IMPPOR.get();
            if (rate == rateA)
                t.baseA = t.baseA + total;
            else if (rate == rateB)
                t.baseB = t.baseB + total;
            else if (rate == rateC)
                t.baseC = t.baseC + total;
        }
        // A line that names no CODSER counts only if its product is found and has USASERVIDOR 1.
        // The lookup overwrites the INVALIAS buffer, and a failed one leaves the line uncounted.
        if (clipped(ADE.CODSER.get()).empty()) {
            INVALIAS.buffer().clear();
            AIN.CODPRO = ADE.CODPRO.get();
            if (INVALIAS.file().get(AIN.KEYINV01) == 0 && AIN.USASERVIDOR == 1) ++t.withoutSpecialist;
        }
    });
    // Not found is no failure here; after another error the sums gathered so far stay in the
    // answer, so check readFailed first.
    if (rc != 0 && rc != data::ERR_NOT_FOUND) t.readFailed = true;
    if (opened) f.close();
    return t;
}

saving::LineSums prepareHeaderTotals(core::CPDOCUML_Record& h, const LineTotals& t, const Decimal& base,
                                     std::int32_t workingDay) {
    h.FECEMIS = workingDay;
    h.FECVENC = workingDay;
    h.MONTODES = rt::Value(zero());
    h.PORDES = rt::Value(zero());
    h.MONTOBRU = rt::Value(t.gross);
    h.MONTOSUB = rt::Value(t.gross);
    h.MONTOIMP = rt::Value(t.tax1);
    h.MONTOIMP2 = rt::Value(t.tax2);
    h.MONTOIMP3 = rt::Value(t.tax3);
    h.MONTOCOS = rt::Value(t.cost);
    h.MONTODESCUENTO = rt::Value(t.discount);
    // A tax of 5.00 on a base of 30.00 gives 16.67; a zero base gives a zero rate instead of a
    // division by zero.
    auto rate = [&](const Decimal& tax) { return base.isZero() ? zero() : (tax * Decimal(100) / base).round(2); };
    h.PORIMP = rt::Value(rate(t.tax1));
    h.PORIMP2 = rt::Value(rate(t.tax2));
    h.PORIMP3 = rt::Value(rate(t.tax3));
    // A gross of 100.00 with taxes of 16.00, 0 and 0 gives 116.00. The line discounts are recorded
    // in MONTODESCUENTO but not subtracted here.
    const Decimal total = t.gross + t.tax1 + t.tax2 + t.tax3;
    h.MONTOPAG = rt::Value(total);
    h.MONTOTOT = rt::Value(total);
    h.MONTOEFE = rt::Value(total);
    saving::LineSums sums;
    sums.gross = t.gross;
    sums.baseGeneral = t.baseA;
    sums.baseReduced = t.baseB;
    sums.baseLuxury = t.baseC;
    sums.rateTax2 = h.PORIMP2.get();
    sums.rateTax3 = h.PORIMP3.get();
    sums.rateTax1 = h.PORIMP.get();
    sums.tax1 = t.tax1;
    sums.tax2 = t.tax2;
    sums.tax3 = t.tax3;
    return sums;
}

// With 16.00 of tax at rate A and 8.00 at B, byRate puts 16.00 in MONTOIMP and 8.00 in MONTOIMPR;
// otherwise MONTOIMP gets 24.00 and MONTOIMPR, MONTOIMPL and MONTORECARGO are left untouched. It
// also sets the shared GLO:FALTASERIALES.
void showLineTotals(core::CPDOCUML_Record& h, const LineTotals& t, bool byRate) {
    h.MONTOBRU = rt::Value(t.gross);
    h.MONTOIMP = rt::Value(byRate ? t.taxA : t.tax1);
    if (byRate) {
        h.MONTOIMPR = rt::Value(t.taxB);
        h.MONTOIMPL = rt::Value(t.taxC);
        h.MONTORECARGO = rt::Value(t.surcharge);
    }
    h.MONTOIMP2 = rt::Value(t.tax2);
    h.MONTOIMP3 = rt::Value(t.tax3);
    h.MONTOCOS = rt::Value(t.cost);
    h.MONTODESCUENTO = rt::Value(t.discount);
    GLO.FALTASERIALES = t.missingSerials;
}

// Puts back the tax rates, taxes and gross only; the other header fields keep what they hold.
void restoreHeaderTotals(core::CPDOCUML_Record& h, const saving::LineSums& prepared, const saving::Totalled& answer) {
    const Decimal none = Decimal(0);
    h.PORIMP = rt::Value(prepared.rateTax1.get());
    h.PORIMP2 = rt::Value(answer.tax2None ? none : prepared.rateTax2.get());
    h.PORIMP3 = rt::Value(answer.tax3None ? none : prepared.rateTax3.get());
    h.MONTOIMP = rt::Value(prepared.tax1.get());
    h.MONTOIMP2 = rt::Value(answer.tax2None ? none : prepared.tax2.get());
    h.MONTOIMP3 = rt::Value(answer.tax3None ? none : prepared.tax3.get());
    h.MONTOBRU = rt::Value(prepared.gross.get());
}

}  // namespace clinora::sales::keying
