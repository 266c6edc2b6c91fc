/*
 * Binds captions and amounts to Decimal members once, then refreshes those members from line
 * totals worked out elsewhere. The declaration must come first, since the other methods use the
 * window pointer and control ids it stores. Rate names and the visibility of the extra taxes are
 * set apart from the amounts, so a refresh leaves them alone. The products' and services' amounts
 * belong to the caller and are only bound here.
 */
#include "sales/document/totals_panel.hpp"

#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "sales/keying/checks.hpp"

namespace clinora::sales::document {

using core::DCT;
using core::GLO;
using rt::clipped;
using rt::Decimal;

// The controls keep using products and services after this returns, so both must live as long as
// the window. DocumentWindow passes its own members.
void TotalsPanel::declare(ui::Window& w, Decimal& products, Decimal& services) {
    w_ = &w;
    const int t = w.group("?GRUPOTOTALES", "Totales").id();
    // Adds a caption and its amount as a pair. name + 1 skips the question mark: "?LOC:TOTPROD"
    // gets the prompt "?Prompt:LOC:TOTPROD".
    auto amount = [&](const char* name, const std::string& caption, Decimal& var) {
        w.prompt(std::string("?Prompt:") + (name + 1), caption, t);
        return w.string(name, t).picture("@n-15.2").use(var).id();
    };
    amount("?LOC:TOTSERVICIO", "Monto servicio:", services);
    amount("?LOC:TOTPROD", "Monto productos:", products);
    amount("?CPD:MONTODESCUENTO", "Descuento:", discount_);
    amount("?CPD:MONTORECARGO", "Recarga:", surcharge_);
    // The three "IVA:" captions are provisional. Their ids are kept so that nameRates can put the
    // rates in.
    rateNames_[0] = w.prompt("?LOC:NOMBREIMPUESTOA", "IVA:", t).id();
    w.string("?CPD:MONTOIMP", t).picture("@n-15.2").use(tax_[0]);
    rateNames_[1] = w.prompt("?LOC:NOMBREIMPUESTOB", "IVA:", t).id();
    w.string("?CPD:MONTOIMPR", t).picture("@n-15.2").use(tax_[1]);
    rateNames_[2] = w.prompt("?LOC:NOMBREIMPUESTOC", "IVA:", t).id();
    w.string("?CPD:MONTOIMPL", t).picture("@n-15.2").use(tax_[2]);
    // The names of the second and third taxes are read here, when the window is built, and are not
    // refreshed later.
    tax2Name_ = w.prompt("?DCT:IDIMPUESTO2", clipped(DCT.IDIMPUESTO2.str()) + ":", t).id();
    tax2_ = w.string("?CPD:MONTOIMP2", t).picture("@n-15.2").use(tax_[3]).id();
    tax3Name_ = w.prompt("?DCT:IDIMPUESTO3", clipped(DCT.IDIMPUESTO3.str()) + ":", t).id();
    tax3_ = w.string("?CPD:MONTOIMP3", t).picture("@n-15.2").use(tax_[4]).id();
    w.prompt("?Prompt:TOTFAC", "Total:", t);
    w.string("?LOC:TOTFAC", t).picture("@n-15.2").use(total_).font({"", 10, true});
    w.prompt("?Prompt:CONTADOR", "Total item:", t);
    w.string("?LOC:CONTADOR", t).picture("@n6").use(lines_);
    w.prompt("?Prompt:BASE", "Base imponible:", t);
    w.string("?GLO:TOTALBASEIMPONIBEDET", t).picture("@n-15.2").use(baseA_);
    w.prompt("?Prompt:FALTASERIALES", "Sin seriales:", t);
    // Only the ids of the three figures are kept, so show hides and shows the number while its
    // caption stays in place.
    counts_[0] = w.string("?GLO:FALTASERIALES", t).picture("@n3").use(missingSerials_).hidden().id();
    w.prompt("?Prompt:NOTAENTREGA", "De notas de entrega:", t);
    counts_[1] = w.string("?LOC:NOTAENTREGA", t).picture("@n3").use(fromNotes_).hidden().id();
    w.prompt("?Prompt:PED", "Sin precio:", t);
    counts_[2] = w.string("?LOC:PED", t).picture("@n3").use(withoutPrice_).hidden().id();
    rateError_ = w.string("?LOC:ERRORTASA", t).use(rateErrorText_).colors(0x0000C0).hidden().id();
}

void TotalsPanel::nameRates(const Decimal (&rates)[3]) {
    for (int i = 0; i < 3; ++i)
        w_->setText(rateNames_[i], clipped(GLO.IDIMPUESTO.str()) + "(" +
                                       std::string(rt::trim(rt::formatNumber(rates[i], "@n5.2"))) + "%):");
}

// Changes visibility only. A hidden tax still counts in the total if its amount is not 0.
void TotalsPanel::showTaxes(bool second, bool third) {
    w_->setVisible(tax2Name_, second);
    w_->setVisible(tax2_, second);
    w_->setVisible(tax3Name_, third);
    w_->setVisible(tax3_, third);
}

void TotalsPanel::show(const keying::LineTotals& t) {
    discount_ = t.discount;
    surcharge_ = t.surcharge;
    tax_[0] = t.taxA;
    tax_[1] = t.taxB;
    tax_[2] = t.taxC;
    tax_[3] = t.tax2;
    tax_[4] = t.tax3;
    // A gross of 100 with 16 of tax A and no other tax gives 116. Discount and surcharge are shown
    // but do not enter this sum.
    total_ = t.gross + t.taxA + t.taxB + t.taxC + t.tax2 + t.tax3;
    lines_ = Decimal(t.lines);
    missingSerials_ = Decimal(t.missingSerials);
    fromNotes_ = Decimal(t.fromDeliveryNote);
    withoutPrice_ = Decimal(t.withoutPrice);
    baseA_ = t.baseA;
    w_->setVisible(counts_[0], t.missingSerials != 0);
    w_->setVisible(counts_[1], t.fromDeliveryNote != 0);
    w_->setVisible(counts_[2], t.withoutPrice != 0);
    // Emptied when each line's rate is known, so an earlier warning does not linger in the bound
    // text.
    rateErrorText_ = t.unmatchedRate ? keying::unmatchedRateText(t) : "";
    w_->setVisible(rateError_, t.unmatchedRate != 0);
}

}  // namespace clinora::sales::document
