#pragma once
// Bills of exchange: the financing window of the payment detail and the
// posting of the accepted bills with their invoice.
namespace clinora::sales::bills {

// "Giros": the bills of the amount in CPD:MONTOGIROS into TEMPGIROS;
// GLO:GRABOGIROS 1 when accepted.
void Giros_Win();
// The bills in TEMPGIROS stored for the invoice DCT:CONTROLGIR of customer
// GLO:CODIGO, inside the saver's transaction. 0 or the runtime error.
int postBills();

}  // namespace clinora::sales::bills
