#pragma once
// The range dialogs report definitions call by name: each asks for a range
// (parties, banks, months) and leaves it in printmod's report globals
// (reports/dialogs/report_globals.hpp), which the reports bind.
#include "platform/rt/expr.hpp"

namespace clinora::reports {

// The customer or supplier range (GLO:TIPREG 1 or 0); "Todos" is the empty
// text to sixteen "Z". The second also asks for GLO:FECHADESDE/FECHAHASTA.
int SProCli();
int SProCliFec();
// The salesperson range (19 characters) and the dates, into the same globals.
int SVendedoresFec();
// The service-provider range, and with the dates ("Seleccionar Servidor",
// "Seleccionar Servidor - Fecha"); the lookup is SeleccionarServidor.
int SServidores();
// "Parametros del Reporte": one salesperson (or "¿ Todos los Vendedores?"),
// the dates and the purchase-order number (reportGlobals().NUMEROODC).
int Parametros();
// "Facturas por Lotes": the same values; on "&Aceptar", once confirmed, the
// customer invoices of the period (of the salesperson and the purchase
// order given) into the station's TEMPCPDOCU, for an invoice format to
// print as one batch. Answers 0.
int SVenFec();
int SServidoresFec();

// Binds the dialogs under the names definitions call them by.
void bindRangeDialogs(rt::Bindings& b);

}  // namespace clinora::reports
