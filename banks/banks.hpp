#pragma once
// bankmod's windows. Each is a window procedure that takes GlobalRequest
// where it has a mode, runs until its window closes and returns the
// response it leaves in GlobalResponse (1 completed, 2 cancelled).
#include <cstddef>
#include <string>

namespace clinora::banks {

// Bank accounts (BANCOS): the list and its form.
int Bancos_Brw();
int UpdateBancos();

// The bank book of one account and its movement form.
int MovBancos_Brw();
int UpdateMovbanco();

// Monthly balances of the bank in the BAN buffer.
int SaldosBancos_Brw();

// Reconciliation: the statement window, its summary, the query of accounts.
int Conciliacion_Brw();
int Conciliacion_Win();
int Consulta_Conciliacion();

// The read-only movement in the MOV buffer; the pending purchase payments.
int VerMovBanco_Frm();
int MuestraCompras_Brw();

// One accounting line of a bank movement; the third party's code prompt.
int Act_Cuentas();
int Tercero_Win();

// A payee registered as a third party of the accounting package, in
// `thirdPartiesFile` of its data folder: the code cut to 15 characters, the
// name to 40. False when it could not be written (or the code is empty).
inline constexpr const char* thirdPartiesFile = "TERCEROS.TXT";
inline constexpr std::size_t thirdPartyCodeWidth = 15;
inline constexpr std::size_t thirdPartyNameWidth = 40;
bool createThirdParty(const std::string& dataFolder, const std::string& code, const std::string& name);

// Pickers: card types (TIPOSTAR), cashiers (ASECUSUML with the cash-box right).
int SelTarjetas();
int Seleccionarususario_Brw();

// Values the module's windows hand to each other (one copy per process).
struct ModuleState {
    int aplicaIdb = 0;          // GLO:APLICAIDB, the movement form's "Aplicar IDB:"
    int esPuntoDeVenta = 0;     // GLO:ESPUNTODEVENTA, "¿Por punto de venta?" of a deposit
    int lineasAceptadas = 0;    // lines accepted in the line form since the movement form opened
    std::string codTer;         // GLO:CODTER, typed in Tercero_Win
    std::string pagoPendiente;  // control number of the pending purchase payment picked
    int statementOnly = 0;      // the reconciliation's "Ver": movements up to the statement month only
    int grabo = 0;              // GLO:GRABO: 1 once a reconciliation was written completely
};
ModuleState& state();

}  // namespace clinora::banks
