/*
 * Connects the names that report formulas use to the C++ functions that do the work. Two text
 * functions take one argument; the windows take none and answer either text or a number, which
 * decides the window overload used. Several names may lead to one function, so older and newer
 * spellings in report definitions behave alike. Names from the books side are added last by
 * bindBookScriptNames.
 */
#include "reports/script/script_functions.hpp"

#include <initializer_list>

#include "reports/books/day_closing.hpp"
#include "reports/script/pick_lists.hpp"
#include "reports/script/prompts.hpp"
#include "reports/script/text_functions.hpp"

namespace clinora::reports {

namespace {

// The declared count of 1 is what allows args[0] to be read without a check. The lambda copies the
// function pointer, so it stays valid after this call returns.
void bindText(rt::Bindings& b, const char* name, std::string (*f)(std::string_view)) {
    b.bindFunction(name, 1, rt::ExprType::String,
                   [f](std::span<const rt::Value> args) { return rt::Value(f(args[0].toString())); });
}

// A window without arguments, under each name report definitions call it by.
void window(rt::Bindings& b, std::initializer_list<const char*> names, std::string (*f)()) {
    for (const char* n : names)
        b.bindFunction(n, 0, rt::ExprType::String, [f](std::span<const rt::Value>) { return rt::Value(f()); });
}
// Chosen by the pointer's return type. The prompts bound this way answer 0 and leave their real
// results in GLO or scriptVars().
void window(rt::Bindings& b, std::initializer_list<const char*> names, int (*f)()) {
    for (const char* n : names)
        b.bindFunction(n, 0, rt::ExprType::Long, [f](std::span<const rt::Value>) { return rt::Value(f()); });
}

}  // namespace

void bindReportScriptFunctions(rt::Bindings& b) {
    bindText(b, "MontoEscrito", &MontoEscrito);
    bindText(b, "Rellenar", &Rellenar);
    // Both names open the same list; GLO:TIPREG, not the name called, decides between customers
    // and suppliers.
    window(b, {"SelecClientes", "SeleccProveedore"}, &SelecCli);
    window(b, {"SelDepartamentos"}, &SelecDep);
    window(b, {"SelDeposito"}, &SelDeposito);
    window(b, {"SelServicio"}, &SelecServ);
    window(b, {"SeleccionVendedor", "SeleccionarVendedor", "SelecVendedorCobrador"}, &SelecVEN);
    window(b, {"SeleccionarZona", "SeleccionaZona"}, &SelecZON);
    window(b, {"SeleccionarTipTran"}, &SelecTIPTRAN);
    window(b, {"SeleccionCaja"}, &SelecCajero);
    window(b, {"SelecUSUARIOS"}, &SelecUSUARIOS);
    window(b, {"SelecCentroCosto"}, &SelecCentroCosto);
    window(b, {"SelectRegion1REP_Brw"}, &SelectRegion1REP_Brw);
    window(b, {"SelectRegion2REP_Brw"}, &SelectRegion2REP_Brw);
    window(b, {"SelectRegion3REP_Brw"}, &SelectRegion3REP_Brw);
    window(b, {"SelectBaremo_Brw"}, &SelectBaremo_Brw);
    window(b, {"SelecFechas", "SleccionarFechas", "Seleccionarfechas", "SFec", "Fechas", "DesdeHasta"}, &SFec);
    window(b, {"SelecResumidoDetallado"}, &ResumDetalle);
    window(b, {"Clase"}, &Clase);
    window(b, {"Usuario"}, &Usuario);
    window(b, {"CodigoPostal", "CódigoPostal"}, &CodigoPostal);
    // The formula gets 0 from this call; the text typed is read from scriptVars().NombreTercero.
    window(b, {"NombreTercero"}, &STercero);
    window(b, {"Pidecadena"}, &Pidecadena);
    window(b, {"PantallaGeneral"}, &Pantalla_General);
    // The day closings, the date and time window and the classifier picker.
    bindBookScriptNames(b);
}

}  // namespace clinora::reports
