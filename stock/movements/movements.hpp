#pragma once
// The inventory documents: charges and discharges of one warehouse and
// transfers between two, each entered in a document window whose lines are
// keyed in a line form and stored at once as pending lines, then posted by
// a small totals window (stock/movements/saving.hpp does the posting).
#include <array>
#include <cstdint>
#include <string>

#include "core/dictionary/globals.hpp"

namespace clinora::stock {

// The inventory module's own globals, shared by its document windows, line
// forms, serial windows and postings.
struct StockGlobals {
    core::Byte CARGODESCARGO = 0;              // 0 charge, 1 discharge
    core::CStr<3> DEPOSITO;                    // warehouse of a charge or discharge
    core::Byte GRABO = 0;                      // 1 when the totals window stored the document
    core::Byte VACONIVA = 0;                   // 1: a discharge's lines carry the first tax
    core::Long CANTIDADSERIALES = 0;           // serials the serial window must collect
    core::Long TOTSERIAL = 0;                  // serials a product serial list showed
    core::CStr<16> CODPROKIT;                  // the kit whose components are listed
    std::array<core::Byte, 3> CAMBIOPRECIO{};  // the prices the price list changes
    core::CStr<11> TIPTRAN;                    // the kind the reprint window shows
};
extern StockGlobals MGLO;

// "Cargos" and "Descargos": one document window, the direction set by the
// procedure. Gated by DCT:TRANINVCAR / DCT:TRANINVDES.
void Cargos_Brw();
void Descargos_Brw();
// "Detalle": one line of a charge or discharge (request 1, 2 or 3; the DET:
// buffer holds the line for 2 and 3). Leaves GLO:INSERTAR and GLO:ESCAPAR.
void MovimientoCARDES_Frm();
// "Total": date and copies, then the posting of the charge or discharge in
// GLO:CONTROL; MGLO.GRABO 1 when stored.
void totalfacCARDES();
// The totals window of a document window's movement `doc` (any kind, the
// gym's too): the copies kept in `doc`; true when it was posted.
struct SavingRequest;
bool totalMovement(SavingRequest& doc);
// The line form of a document window's movement `doc`: its lines are stored
// under its control, from and to its own warehouses.
void movementLine(const SavingRequest& doc);
// The movement of `kind` the globals name (GLO:CONTROL, MGLO.DEPOSITO,
// GLO:CODALMENT, GLO:CODALMREC, MGLO.VACONIVA), for a form opened alone.
enum class Movement;
SavingRequest publishedMovement(Movement kind, bool gym = false);

// The gym edition's "Cargos" and "Descargos": the same window on warehouse
// "01" alone, without cost centre; its line form (sale price 1 on a charge,
// the cost keyed), its lookup of goods by description, and its posting (a
// charge sets the costs and price 1 from the line; no serials, no print).
void Cargos_GYM_Brw();
void Descargos_GYM_Brw();
void MovimientoCARDES_GYM_Frm();
void SeleccInventarioCARDES_GYM_Brw();
void totalfacCARDES_GYM();

// "Traslados o traspaso entre Almacenes": a transfer from GLO:CODALMENT to
// GLO:CODALMREC; its line form and its totals window.
void Traslados();
void MovimientoTRAS();
void totalfacTRAS();

// "Almacenes": pick a warehouse; the choice in ALM: and MGLO.DEPOSITO.
void SelectDepostio_CARDES();
// "Mensaje al usuario": the line's quantity and its serial count differ.
void MensajeSeriales_CARDES();
// "Productos y servicios": the line form's quick lookups, by code and by name
// (goods only) and by reference, with the stock of each warehouse; the choice
// in INV:.
void SeleccInventarioCARDESEstandar_RAPIDA();
void SeleccInventarioCARDES_NOMBRE_RAPIDA();
void SeleccInventarioCARDESEstandar_REFERENCIA_RAPIDA();

// "Reimpresión cargos, descargos y traslados o traspasos": the documents of
// one kind with their lines and serials; those marked (in this window only)
// printed again in the order of their numbers, each with its kind's format.
void ReimprimeMovInv_Brw();

}  // namespace clinora::stock
