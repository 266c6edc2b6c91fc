#pragma once
// The receivables windows the frame and the sales windows open. Each runs
// modal on the caller's thread and returns when it closes.
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::receivables {

// "Cuentas por cobrar": the customer's account (starts without a customer
// and returns with GLO:TIPREG 1, GLO:CODIGO and GLO:CONTROL empty).
void CuentasPorCobrar();
inline void CUENTASPORCOBRAR() { CuentasPorCobrar(); }

// "Monto transacción": the amount of the document `control` in the
// collection (payment marks) or credit note (credit marks) being prepared.
void PagarDetalle_Frm(const std::string& control, bool creditNote);

// The windows over the account window's marks are handed the customer whose
// documents they post (the ...For forms); each opened alone, by name, takes
// the one in GLO:CODIGO.

// "Totalizar": the collection of the marked documents, or the advance note;
// RGLO.GRABO 1 when posted. `noMeans` hides the means of payment (the
// credit-note mode). By name the mode is RGLO.NOTAESPECIAL 1 for the
// advance note and RGLO.CREDITNOTEMODE 1 for no means, the amount
// GLO:TOTALPAGO and the base RGLO.BASEIMPONIBLE.
struct CollectionMode {
    bool advanceNote = false;
    bool noMeans = false;
    rt::Decimal total{};  // the marked amount to collect
    rt::Decimal base{};   // the taxable base of one marked document
};
void totalpagoFor(const std::string& customer, const CollectionMode& mode);
void totalpago();
inline void TOTALPAGO() { totalpago(); }

// "Totalizar pago factura": the collection of the one document
// RGLO.CONTROLCOBRO of the customer GLO:CODIGO (nothing when empty) with its withholdings, of the amount
// marked on this station or stored on the document; RGLO.GRABO 1 when posted.
void totalpagoCXC_UNO();
inline void TOTALPAGOCXC_UNO() { totalpagoCXC_UNO(); }

// "Emision giros o letras de cambio": the documents of the credit marks
// financed in bills (`financed` their amount); RGLO.GRABO and
// RGLO.GIROSCREADOS 1 when converted, RGLO.GIROSRECHAZO 1 a document dated
// after the bills, 2 the credit-note counter exhausted. The credit notes
// print `copies` times. By name: GLO:CANCOPIAS times, RGLO.TOTALPAGO1.
void Pagocongiros_WinFor(const std::string& customer, int copies, const rt::Decimal& financed);
void Pagocongiros_Win();

// "Totaliza": the credit note over the credit marks; RGLO.GRABO 1 when posted.
void totalpagoconNotaCreditoFor(const std::string& customer);
void totalpagoconNotaCredito();
inline void TOTALPAGOCONNOTACREDITO() { totalpagoconNotaCredito(); }

// "Saldos otra moneda": the account totals in the second currency.
void Saldos_CXC_BC();
inline void SALDOS_CXC_BC() { Saldos_CXC_BC(); }

// "Modificar": the two descriptions and the fiscal receipt of the document in
// CPD (request 2 changes, 6 views); only with DCT:MODIFDESCXC.
void CambiaDescripcionCxC_FRM();
inline void CAMBIADESCRIPCIONCXC_FRM() { CambiaDescripcionCxC_FRM(); }

// "Zonas": the sales zones by code, added, renamed and deleted on their rows;
// with request 4 the chosen zone is left in ZON.
void Zonas_CxC_Brw();
inline void ZONAS_CXC_BRW() { Zonas_CxC_Brw(); }

// "Parámetros de programador de cobros": the scheduler's options; with
// "Desea Iniciar los datos" the customers' rows of the work list are built
// again (detailed or one row per customer, RGLO.LISTARESUMIDA). The response.
int Pedir_DatosA();
inline int PEDIR_DATOSA() { return Pedir_DatosA(); }
// "Programador de cobros": the options, then the customers' open invoices
// marked with the amount to collect.
void Programador_de_Cobros();
inline void PROGRAMADOR_DE_COBROS() { Programador_de_Cobros(); }
// Whether an invoice `days` overdue falls in the options' age range 0 (not
// due) to 5 (over 120 days).
bool takesAge(int range, long days);

// "Vendedores y cobradores": by code, or by name after a name search; the
// choice in VEN and in GLO:CODVENDES and GLO:CODVENHAS.
int SeleccVendedores();

// "Datos cliente": a new customer from the account window, the full form and
// the quick one (DCT:CARGACLIRAP 1). Completed: the record stored, in PRO,
// its code in GLO:CODIGO.
void Clientes_CxC_Frm();
void Clientes_CxC_EXPRESS_Frm();

}  // namespace clinora::receivables
