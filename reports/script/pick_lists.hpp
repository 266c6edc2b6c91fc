#pragma once
// The pick lists report formulas call like functions without arguments: each
// lists one master file, lets the user pick a row and answers its code
// (empty when nothing was picked). After the call the cancel flag
// (scriptVars().Cancelo) is "Si" when the list was left with "&Salir".
#include <string>

namespace clinora::reports {

// Customers (GLO:TIPREG 1) or suppliers (0); also fills the supplier
// variables of scriptVars().
std::string SelecCli();
std::string SelecDep();       // categories
std::string SelDeposito();    // warehouses: the code's first two characters; GLO:SELECCIONDEPOSITO
std::string SelecVEN();       // salespersons; GLO:CODVENDES and GLO:CODVENHAS
std::string SelecVENDEDOR();  // the same, the salesperson dialogs' lookup
std::string SelecZON();       // sales zones
// Transaction types, originating and applied on two tabs; an empty type
// table first gets the standard types.
std::string SelecTIPTRAN();
std::string SelecTIPTAR();  // card types
// Document classifiers (OPERACIONES): the first two characters of the chosen
// name, the whole of it kept in bookVars().Clasificador; Selecc_Operacion
// answers the whole name.
std::string SelClasificador();
std::string Selecc_Operacion();
// The banks (code) and the payees (name, at most 40 characters) of the bank
// reports; SelecionarBanco is the banks' lookup of the bank dialogs, in
// select mode (the bank chosen stays in BAN:, empty when none).
std::string SelecBAN();
std::string SelecBEN();
std::string SelecionarBanco();
// The parties' lookups of the report options windows, in select mode: the
// customers, the suppliers, and those of GLO:TIPREG (the range dialogs'); the
// chosen party stays in PRO: and its code is returned, empty when none.
std::string SeleccionarCLIENTES();
std::string SeleccionarPROVEEDORES();
std::string SeleccionarCLIPRO();
// The goods (INV:TIPINV 0), and the goods with serial numbers; the code
// picked, GLO:CODIGO in select mode.
std::string SelecPro();
std::string SelecInventarioconSeriales();
// The inventory options windows' lists: the first classification level under
// its caption (the code picked) and the warehouses (the code picked; leaving
// it sets no cancel flag). The second and third levels (GRUPOS, LINEAS): the
// name picked.
std::string SeleCat1();
std::string SelecDepa();
std::string SeleCat2();
std::string SeleCat3();
// The service providers: the list definitions call, and the lookup of the
// range windows in select mode (the provider chosen stays in SVD:).
std::string SelecSER();
std::string SeleccionarServidor();
// The services (INVENTML with INV:TIPINV 1): the code chosen; in select mode
// also into GLO:CODIGO.
std::string SelecServ();
// The fee scales (their name) and the medical specialities (the name, also
// left in reportGlobals().Especialidad, which opening the list empties).
std::string SelectBaremo_Brw();
std::string Seleccionar_Especialidad_Brw();
// The users (SECUSUML): SelecCajero on two tabs (by code, by name), the
// code picked; SelecUSUARIOS also sets GLO:CODVENDES and GLO:CODVENHAS to
// it ("" to "ZZZZZZZZZZZ" until one is picked). The cost centres: the name.
std::string SelecCajero();
std::string SelecUSUARIOS();
std::string SelecCentroCosto();
// The geographic regions of levels 1 to 3, each inside the region of the
// level above in its buffer: the name chosen. They leave Cancelo alone.
std::string SelectRegion1REP_Brw();
std::string SelectRegion2REP_Brw();
std::string SelectRegion3REP_Brw();
// The options windows' product and service lists, in select mode: the
// goods of the department range (GLO:CODCAT1D..H) on the first tab, by
// reference, the services; the chosen record stays in INV:, its code in
// GLO:CODIGO and returned.
std::string SelecInventarioDep();
std::string SelecServiciosDep();

}  // namespace clinora::reports
