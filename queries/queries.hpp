#pragma once
// The query and statistics windows of lookmod. Every procedure runs its
// window on the calling thread and returns when it closes; the inputs are
// the globals each names.
namespace clinora::queries {

// --- products and services ---
void ConsultaProducto();         // the product in INV:, read-only
void ConsultaProPro();           // components of the kit in INV:; its totals in GLO:COSTO*, GLO:P1..P3
void ConsultaInventario();       // products with stock, serials, components and actions
void ConsultaServicios();        // services with their sales of the processing month
void EstadisticaProducto();      // monthly statistics of GLO:CODPRO (INV: holds it)
void ESTADISTICAS_NEW();         // not defined: tells so
void ConsultaMovProHis();        // document lines of GLO:CODPRO in the processing month
void ConsultaMovProHisTodos();   // ... of every date
void ConsultaMovProHisFechas();  // ... between GLO:FECHA1CONSULTA and GLO:FECHA2CONSULTA
void Inventario_Fac_BrwA();      // product browser with stock and prices

// --- serial numbers ---
void ConsultaSeriales();        // movements of the serials of one product
void SelectInventMLSERIALES();  // products with serials; the choice in LGLO().CODPROSERIAL
void ConsultaUnSerial();        // movements of one serial number

// --- parties and salespersons ---
void ConsultaClientesVentas();  // customers with their data
void ConsultaClientes();        // ... with statistics and account movements
void ConsultaProveedores();     // suppliers, likewise
void ConsultaVendedores();      // salespersons with their commissions of the month
void EstadisticasCli();         // monthly figures of GLO:TIPREG / GLO:CODIGO
void ConsultaMovimientoCli();   // account of the customer GLO:CODIGO (PRO: holds it)
void ConsultaMovimientoPro();   // account of the supplier GLO:CODIGO
void HistorialPorTextAdic();    // documents by the customers' additional data

// --- documents ---
void SelecTiposTransaccion();  // transaction types; fills an empty table
void Consulta_Factura();       // one document by type and number
void MovimientoDoc();          // a party's account narrowed to LGLO().NUMREF

// --- summaries ---
void EstadisticasResumen();    // the monthly totals of all sales or purchases (GLO:TIPREG)
void ResumenOperaciones();     // the month's figures at the working date
void ComisionCobranza();       // collection commissions per salesperson
void SeleccVendedoresPro();    // salespersons; the choice in VEN:, GLO:CODVENDES and GLO:CODVENHAS
void SelecCC();                // cost centres; the choice in LGLO().CENTROCOSTO
void ConsultaConsumosCC_Br();  // lines charged to a cost centre

}  // namespace clinora::queries
