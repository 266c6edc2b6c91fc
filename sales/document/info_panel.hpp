#pragma once
// The product information panel of the sales document window ("Ver In&fo",
// F10): the highlighted line's product with its prices, margins, prices with
// tax and the stock of each warehouse. It takes the header's place while on.
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::sales::document {

class ProductPanel {
public:
    // Declares the panel (hidden) in `w`; `header` is the group it replaces.
    void declare(ui::Window& w, int header);
    // The product `code` read again (INVALIAS); false when it is not on file.
    bool show(const std::string& code);
    bool on() const { return on_; }
    // Panel on (header off) or off; `button` is captioned to match.
    void turn(bool on, int button);

private:
    ui::Window* w_ = nullptr;
    int header_ = 0, group_ = 0, withTaxCaption_ = 0;
    int withTax_[3] = {};
    bool on_ = false;
    std::string code_, reference_, description_[3], location_[5];
    rt::Decimal price_[3], margin_[3], priceWithTax_[3], stock_[5], totalStock_;
};

}  // namespace clinora::sales::document
