#pragma once
// What the customer windows share inside the folder.
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::sales::customers {

// The terms of a customer that its notifications compare.
struct Terms {
    rt::Decimal limit, partial, global;
    int price = 0;
    static Terms ofCustomer();  // from the PRO buffer
};

// The notifications of a save of the customer in PRO: on an insert the
// customer with credit and with discounts; on a change each of the limit,
// the two discount caps and the price level that differs from `before`.
void notifySave(bool insert, const Terms& before);

// Asks Yes/No (No the default) with the question icon; true for Yes.
bool confirm(const std::string& text, const char* title);

}  // namespace clinora::sales::customers
