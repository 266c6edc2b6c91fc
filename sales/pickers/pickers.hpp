#pragma once
// The small windows the sales document windows and their line forms open
// around a line: the price inquiry, the service provider and the salesperson
// of a line with their quick lists, the product browse of the sales counter,
// the customer's balances and the summary of a saved sale, the insurance-claim
// picker and the invoice regime.
//
// Every procedure runs its window on the calling thread and returns when it
// closes; the request comes in GlobalRequest and the answer goes back in
// GlobalResponse and in the globals named below.
#include <cstdint>
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/rt/queue.hpp"
#include "sales/globals.hpp"

namespace clinora::sales {

// --- price inquiry ---
// "Consulta precio": a product's prices with and without tax, costs (with
// SEC:VERCOSTOINFOVENT), stock and committed quantity; nothing is stored.
// Request 1 only (2 and 3 are refused). Leaves GLO:BUSCACODREF as the user
// last chose it, GLO:INSERTAR = 0, GLO:ESCAPAR = 1 after Esc on the code.
// Opened alone, the document is a return when GLO:MOVIMIENTO is 3; from a
// sales window, `returning` is its own (a kit is refused in a return).
void ConsultaPRECIOS_Frm();
void ConsultaPRECIOS_FrmFor(bool returning);

// --- service provider and salesperson of a line ---
// "Datos de servidor": GLO:CODSER in and out (blank: the line has none); the
// line's DET:DESCRIP1 is shown. The SVD: buffer holds the last provider read.
void PideServidor();
// "Servicios": the providers by name with their photo and a wildcard search;
// with request 4, "&Seleccionar" leaves the code in GLO:CODSER and the
// provider in SVD:.
void SeleccionarServidor();
// "Datos del vendedor": GLO:CODVENDEDOR in and out; the AVE: buffer holds the
// salesperson as last read.
void PideVendedor();
// "Vendedores": the salespersons by code; "&Seleccionar" leaves the code in
// GLO:CODVENDEDOR and the salesperson in AVE: (a cancelled list leaves the
// code blank).
void SeleccVendedoresDet();
// "Vendedores": the same list over VENDEDORES for the customer forms and the
// collector of the bills: "&Seleccionar" leaves the salesperson in VEN: and
// its code in GLO:CODVENDES and GLO:CODVENHAS; a cancel leaves GLO:CODVENDES
// empty and GLO:CODVENHAS "ZZZZZZZZZZZ".
void SeleccVendedores();

// --- product browse of the sales counter (exported as "INVENTARIO_FAC_BRW") ---
// "Productos y servicios": a consultation window; the INV: and DEP: buffers
// hold the last highlighted product and its department when it returns.
void Inventario_Fac_Brw();

// --- customer balances and sale summary ---
// The ageing of GLO:CODIGO's open invoices, debit notes and bills of exchange
// at DCT:FECHAPROCESO into SGLO.SALDO... and SGLO.BalanceDocumentQueue.
void prepararSaldos();
// "Saldos cliente": shows what prepararSaldos() left; a double click on an
// amount lists its documents.
void Saldos();
// What the document windows' balances button does for their `customer`: a
// blank one gets "No ha indicado el código del Cliente." and false (the
// caller puts the focus on its customer field); otherwise the balances are
// prepared and shown.
bool customerBalances(const std::string& customer);
// The same for the customer in GLO:CODIGO.
bool SaldosCliente();
// "Resumen ": the last saved invoice's total, amount paid and change.
void MuestraResumen();

// --- insurance claim and invoice regime ---
// "Mantenimiento ODC": the claim purchase orders (VEHODCH) by claim, order
// number or plate with the parts of the highlighted one (VEHODCD), whose
// "Despachado?" flag a click flips and stores at once. With request 4,
// "&Seleccionar" leaves the order in VEHH: with response 1.
void Seleccionar_Siniestro_Brw();
// "Régimen": DCT:TIPOREGIMEN, starting at 0 (normal); the second and third choices are
// captioned DCT:NOMREGIMEN1 and DCT:NOMREGIMEN2.
void Pide_Regimen_Win();

}  // namespace clinora::sales
