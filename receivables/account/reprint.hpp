#pragma once
// A stored receivable document printed again from the account's movements:
// the globals its format reads set from the document alone, the documents a
// receipt or a credit note paid marked while it prints, and nothing of the
// print left behind for the next one.
#include <string>
#include <vector>

namespace clinora::receivables {

// The document in the CPD buffer printed with its kind's format; a kind
// without one prints nothing. False when nothing was printed.
bool reprintDocument();
// The same for a receipt alone ("PAGx..."); false for any other kind.
bool reprintReceipt();

// Every document that the payment lines of one receipt (a customer, a kind
// and a receipt number) paid, marked with its paid amount and added to
// GLO:MONTO. Gives the controls it marked.
std::vector<std::string> markDocumentsOfPayment(const std::string& customer, const std::string& kind,
                                                const std::string& number);
// The marks of `marked` taken off again and the payment globals emptied.
void clearMarksAfterReprint(const std::vector<std::string>& marked);

}  // namespace clinora::receivables
