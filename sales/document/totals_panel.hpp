#pragma once
// The general sales document window's totals by tax rate: the lines' amounts
// with the VAT at each of the station's three rates, the second and third
// taxes, the document's total, the line count and the rate-A base, the counts
// of lines that need something before totalling (shown while not 0) and the
// warning of a line whose rate the station does not have.
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"
#include "sales/keying/pending.hpp"

namespace clinora::sales::document {

class TotalsPanel {
public:
    // Declares the "Totales" group in `w`; the products' and services'
    // amounts are the window's own.
    void declare(ui::Window& w, rt::Decimal& products, rt::Decimal& services);
    // The VAT captions named with the station's rates.
    void nameRates(const rt::Decimal (&rates)[3]);
    // The second and third taxes, shown as the station uses them.
    void showTaxes(bool second, bool third);
    void show(const keying::LineTotals& t);

    // The VAT at the rates A, B, C, then the second and third taxes.
    const rt::Decimal& tax(int i) const { return tax_[i]; }
    const rt::Decimal& discount() const { return discount_; }
    // The lines' gross with every tax.
    const rt::Decimal& total() const { return total_; }

private:
    ui::Window* w_ = nullptr;
    int rateNames_[3] = {}, tax2Name_ = 0, tax2_ = 0, tax3Name_ = 0, tax3_ = 0, rateError_ = 0;
    int counts_[3] = {};
    std::string rateErrorText_;
    rt::Decimal discount_, surcharge_, tax_[5], total_, lines_, baseA_;
    rt::Decimal missingSerials_, fromNotes_, withoutPrice_;
};

}  // namespace clinora::sales::document
