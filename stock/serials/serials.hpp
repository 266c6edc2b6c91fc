#pragma once
// Serial numbers of the inventory documents and of a product's stock: the
// serials of one document line (kept in the station's work list
// TEMPDETSERIALES under the line's document, product and stamp until the
// posting moves them), the picker of the serials in stock, the generation
// of a run into any of the three serial files.
//
// The line's windows come twice: handed the line by the window keying it
// (…For), and by name, on the line the globals name (GLO:CONTROL,
// DCT:CODPRO, GLO:FECHORA, the warehouse said below).
#include <string>

#include "stock/serials/serial_files.hpp"

namespace clinora::stock {

// "Seriales": the serials of a charged line; a serial the line's warehouse
// already holds is refused. The count goes to GLO:TOTALSERIALES; a new row
// past the line's quantity is refused. By name: warehouse MGLO.DEPOSITO,
// quantity MGLO.CANTIDADSERIALES.
void Cargo_SerialesFor(const SerialLine& line);
void Cargo_Seriales();
// "Descargo de seriales": the same for a discharged line; every serial must
// stand in the warehouse. F2 opens the picker.
void Descargo_SerialesFor(const SerialLine& line);
void Descargo_Seriales();
// "Seriales": the serials of a transfer line, which must stand in the
// issuing warehouse (by name GLO:CODALMENT).
void VendeSerialesTRASFor(const SerialLine& line);
void VendeSerialesTRAS();

// "Seriales": the serials in stock of DCT:CODPRO in warehouse DCT:CODIGO;
// Space, Enter or a click marks one; closing adds the marked ones to the
// line. The marks belong to this window, never to the shared file, so two
// stations picking at once never clear each other's.
void SeleccionarSeriales();

// "Generar serie": a run of serials from a first one and a count.
// Into the line's work list; a discharge's must be in stock (by name: when
// MGLO.CARGODESCARGO says a discharge, in MGLO.DEPOSITO).
void DatosSeriesCARDE_FrmFor(const SerialLine& line, bool discharge);
void DatosSeriesCARDE_Frm();
// Into the line's work list, in stock in the issuing warehouse (by name:
// GLO:CODALMENT, when GLO:MOVIMIENTO is 1).
void DatosSeriesVentas_TRASFor(const SerialLine& line);
void DatosSeriesVentas_TRAS();
void DatosSeriesInventario_Frm();   // into TEMPSERIALESPRO of DCT:CODIGO, DCT:CODPRO
void DatosSeriesInventarioR_Frm();  // into SERIALES of DCT:CODIGO, DCT:CODPRO

// "Seriales": the serials of DCT:CODPRO in warehouse DCT:CODIGO, typed on
// the rows; the count in MGLO.TOTSERIAL. The work-file list serves a product
// not stored yet, whose serials wait in the station's TEMPSERIALESPRO.
void SerialesTMP_Frm();
void Seriales_Frm();  // the same over SERIALES

}  // namespace clinora::stock
