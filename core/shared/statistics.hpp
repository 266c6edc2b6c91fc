#pragma once
// Monthly statistics of products (HISPRO), parties (HISPROCLI) and all the
// parties of one kind (HISRESUMEN). The savers call them with the line or the
// document in the record buffers and the statistics globals filled; the
// globals are left as they are.
//
// Both add inside the caller's transaction on the data folder when there is
// one, else in one of their own, which also keeps two stations from losing
// each other's additions. They return 0 or the runtime error of the read or
// write that failed, so a saver can tell a statistic it could not write.
namespace clinora::core {

// One document line (DETMOVML buffer; the product in the INVENTML buffer,
// GLO:TIPREG, GLO:EXIESTA, GLO:PRECIODET) into its product's month. Lines
// that are neither a stock product (DET:TIPINV 0) nor a service (1) add
// nothing. The month record is left in the HISPRO buffer.
int ESTADISTICAPRO();

// One document's totals (CPD:FECEMIS, GLO:TIPREG, GLO:CODIGO and the GLO:TOT
// globals) into its party's month and the month of its kind of party. The
// records are left in the HISPROCLI and HISRESUMEN buffers.
int ESTADISTICAPROCLI();

}  // namespace clinora::core
