#pragma once
// postmod's windows: the accounting accounts of parties, services and
// categories, the posting parameters, the posting run and the hand-over to
// the accounting package. Every window takes GlobalRequest and leaves
// GlobalResponse.
#include <functional>
#include <string>

namespace clinora::posting {

// "Cuentas contables y terceros - Clientes" (or suppliers, as GLO:TIPREG says).
void CLIENTES_CONSOLIDA();
void PROVEEDORES_CONSOLIDA();
void VENDEDORES_CONSOLIDA();
void SERVIDORES_CONSOLIDA();
void SERVICIOS_CONSOLIDA();
void CATEGORIA1CONSOLIDAR_BRW();

// "Parámetros Generales de Consolidación": record 1 of PARAMEML.
void PARAMETROSCONSOLIDAR();

// "Genera txt y pasa a  contabilidad orvex ": period, group and bank, the run
// and, on request, the hand-over.
void OPCIONESCONSOLIDAR_NEW();
void PASARCONSOLIDAR_SRC();

// The accounting package's side. Its chart, folders and import live outside
// Clinora; by default the chart is the accounts file of the system
// ("Cuentas contables"), the folders must exist and the import is a check
// that the file reached the data folder.
struct AccountingLink {
    // GLO:CUENTA checked: PGLO.ERR 1 when refused; PGLO.OKTER 1 when it takes a counterparty.
    std::function<void()> checkAccount;
    // An account chosen into GLO:CUENTA (PGLO.ERR 1 when none), with its OKTER.
    std::function<void()> lookupAccount;
    // A folder of the package's programs (programs true) or data: accepted?
    std::function<bool(const std::string& folder, bool programs)> checkFolder;
    // The length-prefixed hand-over text, rewritten in place with the answer.
    std::function<void(std::string& text)> import;
};
AccountingLink& accountingLink();

// The hand-over text: one character of its length, then folder "|" file.
std::string handOverText(const std::string& folder, const std::string& file);

}  // namespace clinora::posting
