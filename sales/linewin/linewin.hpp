#pragma once
// The side windows of the sales line forms: the extended description, the
// kit component form and the kit's components list, the stock of the line's
// product per warehouse, the authorisation prompts and the document's
// amounts in the second currency. Each is a window procedure: no arguments,
// inputs and outputs in the buffers and globals named beside it.
#include <string>
#include <string_view>

#include "platform/rt/decimal.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales {

// "Descripción ampliada" while a line is keyed: the DET: buffer holds the
// line, the AMP: buffer its record (or the line's key and a blank first
// line). Stores the record on "&Aceptar".
void DescripcionAmpliada();
// "Descripción ampliada" of a stored line (the DET: buffer): reads and changes it.
void VerAmpliada();

// "Componente": one component line of a kit (the DET: buffer) of `document`,
// with the change request (or insert), in the line's own warehouse (a new
// one in the document's). GLO:INSERTAR 1 after an added line.
void MovimientoComponente_Frm(const lines::LineContext& document);
// "Componentes de un compuesto": the component lines of the kit line
// GLO:FECHORA of `document` (kit product DCT:CODPRO). Leaves
// GLO:FALTASERIALES and GLO:CONTADOR.
void Componentes_Brw(const lines::LineContext& document);
// Either opened alone (by name), on the document the globals name.
void MovimientoComponente_Frm();
void Componentes_Brw();

// Removes the component lines of a kit line (document `control`, kit line
// stamp `kitStamp`) with their extended descriptions, serial rows and
// reservations, in one transaction: a kit line that is abandoned, deleted
// or recomputed leaves no component behind. 0 or the runtime error.
int removeKitComponents(std::string_view control, std::string_view kitStamp);

// "Informacion existencias": the stock of the INV: buffer's product for the
// line in the DET: buffer, taken from `warehouse`; the warehouse chosen, or
// `warehouse` when none was. A sales line form hands `customers` (the
// balance takes the line's quantity out). Opened alone, the line is a
// customer's when GLO:TIPREG is 1, and its warehouse is GLO:CODALMNEW in and
// out.
void Existencia();
std::string ExistenciaFor(bool customers, const std::string& warehouse);
// The stock of the INV: buffer's product in warehouse "01" .. "05" (0 for
// any other code).
rt::Decimal warehouseStock(std::string_view code);
// The company's picture of quantities (PAR:MASKDECCANT), or "@n-12.2".
std::string quantityPicture();

// "Autorización": a user who holds the right (cash drawer: SEC:ACCGAVETA;
// customer with overdue invoices: SEC:PERMITEFACCONVENCIDAS) types his code
// and password. GLO:PASOCLAVE 1 when authorised, 0 otherwise. The station's
// user (GLO:CODUSER and the SEC: buffer) is left as it was.
void Clave();
void ClaveFac();

// "Montos otra moneda": shows GLO:TOTPRODBC, GLO:TOTSERVICIOBC,
// GLO:MONTOIMPBC, GLO:MONTOIMP2BC, GLO:MONTOIMP3BC, GLO:MONTODESCUENTOBC,
// GLO:TOTFACBC under DCT:NOMBREMONEDA.
void Muestra_Factura_BC();

}  // namespace clinora::sales
