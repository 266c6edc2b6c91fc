// The purchase window's sums of its pending lines.
#include "purchases/entry/header_totals.hpp"

#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"

namespace clinora::purchases {

using core::DCT;
using core::GLO;

// Must run before opened(), which uses the window pointer stored here. The amount controls are
// tied to this object's members, so refresh() only has to assign them, and the object has to
// outlive the window's use of it.
void HeaderTotals::declare(ui::Window& w) {
    w_ = &w;
    // refresh() sums with this same copy of the rates, so the captions and the amounts below them
    // agree.
    rates_ = stationRates();
    w.prompt("?Prompt:MONTOBRU", "Monto:");
    kept_.gross = w.string("?CPD:MONTOBRU").picture("@n13.2").use(gross_);
    w.prompt("?Prompt:MONTOIMP", rateCaption(rates_.general));
    kept_.taxA = w.string("?CPD:MONTOIMP").picture("@n13.2").use(taxA_);
    w.prompt("?Prompt:MONTOIMPR", rateCaption(rates_.reduced));
    kept_.taxB = w.string("?CPD:MONTOIMPR").picture("@n13.2").use(taxB_);
    w.prompt("?Prompt:MONTOIMPL", rateCaption(rates_.third));
    kept_.taxC = w.string("?CPD:MONTOIMPL").picture("@n13.2").use(taxC_);
    tax2Prompt_ = w.prompt("?Prompt:MONTOIMP2", rt::clipped(DCT.IDIMPUESTO2.str()));
    kept_.tax2 = w.string("?CPD:MONTOIMP2").picture("@n13.2").use(tax2_);
    tax3Prompt_ = w.prompt("?Prompt:MONTOIMP3", rt::clipped(DCT.IDIMPUESTO3.str()));
    kept_.tax3 = w.string("?CPD:MONTOIMP3").picture("@n13.2").use(tax3_);
    w.prompt("?Prompt:TOTFAC", "Total:");
    w.string("?LOC:TOTFAC").picture("@n13.2").use(total_);
    w.prompt("?Prompt:CONTADOR", "Total Item:");
    w.string("?LOC:CONTADOR").picture("@n6").use(lines_);
}

// Each prompt is shown or hidden together with its amount, so no caption is left without its
// figure.
void HeaderTotals::opened() {
    for (int c : {tax2Prompt_, kept_.tax2}) w_->setVisible(c, DCT.ACTIMP2 != 0);
    for (int c : {tax3Prompt_, kept_.tax3}) w_->setVisible(c, DCT.ACTIMP3 != 0);
}

// Everything is taken from one call of sumLines, so the amounts shown and sums() describe the same
// reading of the lines.
void HeaderTotals::refresh(const std::string& control) {
    sums_ = sumLines(control, rates_);
    gross_ = sums_.gross;
    taxA_ = sums_.taxGeneral;
    taxB_ = sums_.taxReduced;
    taxC_ = sums_.taxThird;
    tax2_ = sums_.tax2;
    tax3_ = sums_.tax3;
    total_ = sums_.total();
    lines_ = rt::Decimal(sums_.lines);
}

}  // namespace clinora::purchases
