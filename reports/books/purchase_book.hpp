#pragma once
// The purchase book: the report procedure of type "Libros_Compras" and the
// preparation of each document it reads.
#include <string_view>

namespace clinora::reports {

void LIBROS_COMPRAS();

// Returns and debit notes ("DEVxFAC", "N/DxFAC", "N/DxGIRO", "N/DxN/D",
// exactly, trailing blanks aside) are presented with their amounts negated.
bool purchaseBookSigned(std::string_view tiptran);

// For the document in the CPD buffer: its observation lines and warehouse
// names into the globals, its auxiliary record read (cleared when it has
// none) and, for the types above, its amounts (the bases and taxes of every
// rate among them) and 3 percentages negated in the buffer.
void preparePurchaseDocument();

}  // namespace clinora::reports
