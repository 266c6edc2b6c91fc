#pragma once
// The two kinds of sales line form, as data: the general "Detalle" and the
// one of companies that sell phone lines. The form is built for one of them
// and reads what differs here, by name.
#include <vector>

#include "core/products/support.hpp"

namespace clinora::sales::lines::form {

struct LineKind {
    const char* name;                    // the window's name
    const std::vector<int>* sharedKeys;  // the calculators it starts
    // The line-sale flag with its contract and phone number; the product's
    // third description and one cost on the panel; "almacen" for the warehouse.
    bool phoneLines = false;
    // A code that is no product is read as a scanned one (with its quantity)
    // by the company's layout; without it a reference always shows the list.
    bool scannedCodes = false;
    bool freePrice = false;  // DCT:ALLPVP opens the price at a level
    bool medical = false;    // the medical invoice's fee scale and its waived price checks
    bool readerPlusSign = false;
    // A kit takes its price from its components window, which stores them untaxed.
    bool kitPricedByComponents = false;
};

inline const LineKind kGeneralLine{.name = "MovimientoINFO_Frm",
                                   .sharedKeys = &core::products::kCalculatorKeys,
                                   .scannedCodes = true,
                                   .freePrice = true,
                                   .medical = true};
// The phone line lets Ctrl+Shift+F pass.
inline const LineKind kPhoneLine{.name = "MovimientoINFO_TELEFONO_Frm",
                                 .sharedKeys = &core::products::kSystemCalculatorKey,
                                 .phoneLines = true,
                                 .readerPlusSign = true,
                                 .kitPricedByComponents = true};

}  // namespace clinora::sales::lines::form
