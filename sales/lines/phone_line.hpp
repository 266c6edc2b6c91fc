#pragma once
// The phone-line data of a sales line (the phone-line form only): whether
// the product is sold with a line, and then its contract and phone numbers,
// captioned with the names the company gives these fields.
#include "platform/ui/window.hpp"

namespace clinora::sales::lines::form {

class PhoneLineData {
public:
    // Declares the check and its two entries in `w`.
    void declare(ui::Window& w);
    int lineSale() const { return lineSale_; }
    int contract() const { return contract_; }
    int phone() const { return phone_; }

    // Where the data is asked for: the quantity, the price, the discount
    // (each says the missing number in its own words).
    enum class From { Quantity, Price, Discount };
    // A line sale needs its contract and phone numbers: false, with the
    // missing one said and focused; without a line sale both are emptied.
    bool given(From where) const;
    // A line sale is of one unit.
    static bool oneUnit();

private:
    ui::Window* w_ = nullptr;
    int lineSale_ = 0, contract_ = 0, phone_ = 0;
};

}  // namespace clinora::sales::lines::form
