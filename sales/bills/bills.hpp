#pragma once
// Bills of exchange: the financing window of the payment detail and the
// posting of the accepted bills with their invoice.
#include <cstdint>
#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "sales/globals.hpp"

namespace clinora::sales::bills {

// "Emisión giros o letras": the bills of the amount `financed` into
// TEMPGIROS. The caller sets TOTALPAGO, MONTOMANEJO, MONTOINTERES to 0,
// VENDEDOR empty and GRABOGIROS 0; GRABOGIROS is 1 when accepted.
void Giros_WinFor(const rt::Decimal& financed);
// By name: of the amount in CPD:MONTOGIROS.
void Giros_Win();
// "Detalle giro": due date and amount of the bill SGLO.NUMCOMPRA (change
// requests only; insert and delete are refused).
void UpdateGiros();
// The invoice the bills finance, and their terms as the financing window left them.
struct BillsOf {
    std::string customer;
    std::string invoice;  // its control
    std::string description, collector;
    std::int32_t issue = 0, days = 0;  // the bills' issue date, days between due dates
};
// The bills in TEMPGIROS stored for `of` as "GIRO" documents, each added to
// the customer's debits, inside the saver's transaction. 0 or the runtime
// error (the saver rolls back). The bills' control numbers are added to
// `controls`.
int postBills(const BillsOf& of, std::vector<std::string>* controls = nullptr);
// The same for the invoice DCT:CONTROLGIR of customer GLO:CODIGO, the terms
// in GLO:DESCRIPGIR, GLO:VENDEDOR, GLO:FECHA and GLO:DIASGIR.
int postBills(std::vector<std::string>* controls = nullptr);

}  // namespace clinora::sales::bills
