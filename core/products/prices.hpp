#pragma once
// The second-currency prices window and the three small product messages.
namespace clinora::core {

// "Consulta en otra moneda": the prices the caller converted into GLO:BSPRECIO1-3, the tax rate
// GLO:BSIMPPOR and, when DCT:VERPRECIOSCONIVA is 1, the prices with tax GLO:BSPRECIOIVA1-3.
void Muestra_Precios_BC();

// "Máximos y mínimos": the product's stock per warehouse, the line's quantity (DET:CANTIDAD), the
// balance and the limit: a sale's against the minimum, a purchase's against the maximum. Opened
// alone, GLO:TIPREG 1 is a sale.
void MinMaxFor(bool sale);
void MinMax();

// "Mensaje al usuario": the line's quantity against GLO:TOTALSERIALES.
void MensajeSeriales();

// The photo INV:FOTO of the INV: buffer; closes at the first key or click.
void MuestraFoto();

}  // namespace clinora::core
