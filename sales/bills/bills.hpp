#pragma once
// Bills of exchange: the financing window of the payment detail and the
// posting of the accepted bills with their invoice.
#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "sales/globals.hpp"

namespace clinora::sales::bills {

// "Emisión giros o letras": the bills of the amount in CPD:MONTOGIROS into
// TEMPGIROS. The caller sets TOTALPAGO, MONTOMANEJO, MONTOINTERES to 0,
// VENDEDOR empty and GRABOGIROS 0; GRABOGIROS is 1 when accepted.
void Giros_Win();
// "Detalle giro": due date and amount of the bill SGLO.NUMCOMPRA (change
// requests only; insert and delete are refused).
void UpdateGiros();
// The bills in TEMPGIROS stored for the invoice of control `invoice` of
// `customer` as "GIRO" documents, each added to the customer's debits,
// inside the saver's transaction. 0 or the runtime error (the saver rolls
// back). The bills' control numbers are added to `controls`.
int postBills(const std::string& customer, const std::string& invoice, std::vector<std::string>* controls = nullptr);
// The same for the invoice DCT:CONTROLGIR of customer GLO:CODIGO.
int postBills(std::vector<std::string>* controls = nullptr);

}  // namespace clinora::sales::bills
