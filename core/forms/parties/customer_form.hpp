#pragma once
// The customer form (parties of PROCLIML with register type 1) that sales and
// receivables open: one class in five shapes. The calling module hands in its
// own pickers and the photo program, so the form never reaches into it.
//
// It takes GlobalRequest (1 insert, 2 change, 6 view; the quick shapes only
// insert) and leaves GlobalResponse (1 stored, 2 left). Completed: the record
// in PRO and its code in GLO:CODIGO.
#include <optional>
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::core::parties {

enum class CustomerShape {
    Full,          // "Clientes_Frm": two tabs, regions, commerce type, SMS number
    Quick,         // "ClientesEXPRESS_Frm": the sales windows' quick one
    Patient,       // "ClientesEXPRESS_Frm_SER": the quick one with the fee scale
    Account,       // "Clientes_CxC_Frm": the receivables window's full one
    AccountQuick,  // "Clientes_CxC_EXPRESS_Frm": its quick one
};

struct CustomerFormHooks {
    // The salesperson picker: the chosen code, or "" when none was chosen.
    std::string (*pickSeller)() = nullptr;
    // The zones list with the select request; its response, the zone in ZON.
    int (*pickZone)() = nullptr;
    // The fee-scale list (Patient); its response, the scale in BARA.
    int (*pickScale)() = nullptr;
    // The additional-data rows of the customer `code`; none: no button.
    void (*additional)() = nullptr;
    // The code shown changed (the additional-data rows follow it).
    void (*codeShown)(const std::string& code) = nullptr;
    // The photo file dialog ("" cancelled) and the photo program (nothing:
    // no answer); none: the photo buttons are hidden.
    std::string (*choosePhoto)(const std::string& title, const std::string& mask) = nullptr;
    std::optional<std::string> (*takePhoto)(char letter, const std::string& code) = nullptr;
    // Run once the form is open: the key mappings it works with.
    void (*opened)() = nullptr;
};

// Runs the form. `proposeCode`: a new record starts with GLO:CODIGO as its
// code (a code typed in a sales window that no customer has).
int runCustomerForm(CustomerShape shape, const CustomerFormHooks& hooks, bool proposeCode = false);

// The terms of a customer that its notifications compare.
struct CustomerTerms {
    rt::Decimal limit, partial, global;
    int price = 0;
    static CustomerTerms ofCustomer();  // from the PRO buffer
};

// The notifications of a stored customer in PRO: on an insert the customer
// with credit and with discounts; on a change each of the limit, the two
// discount caps and the price level that differs from `before`.
void notifyCustomerSave(bool insert, const CustomerTerms& before);

}  // namespace clinora::core::parties
