#pragma once
// The purchase window's sums under its header: the gross amount, the tax of
// each of the station's rates (captioned with its rate), the second and
// third taxes where the company uses them, the total and the count of lines,
// read again from the pending document's lines at each refresh. What it
// keeps: the station's rates, read once, and the last sums, which the
// window's checks, its totals and its hold go on from.
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"
#include "purchases/entry/amounts.hpp"

namespace clinora::purchases {

class HeaderTotals {
public:
    // The amounts the window's field history keeps.
    struct Kept {
        int gross = 0, taxA = 0, taxB = 0, taxC = 0, tax2 = 0, tax3 = 0;
    };
    // Declares the captions and amounts in `w`.
    void declare(ui::Window& w);
    const Kept& kept() const { return kept_; }
    // The second and third taxes shown as the company uses them.
    void opened();
    // The sums of the lines of `control`, shown; the serials still missing
    // into GLO:FALTASERIALES for the totals' check.
    void refresh(const std::string& control);
    const LineTotals& sums() const { return sums_; }
    // The lines counted, as the lists' highlighted-line check takes them.
    const rt::Decimal& lines() const { return lines_; }

private:
    ui::Window* w_ = nullptr;
    Kept kept_;
    int tax2Prompt_ = 0, tax3Prompt_ = 0;
    StationRates rates_;
    LineTotals sums_;
    rt::Decimal gross_, taxA_, taxB_, taxC_, tax2_, tax3_, total_, lines_;
};

}  // namespace clinora::purchases
