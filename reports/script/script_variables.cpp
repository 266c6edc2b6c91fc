/*
 * Keeps one shared set of values that pick lists and prompts leave behind, and publishes it to
 * report formulas by name. Since every caller of scriptVars gets the same object, a value stays
 * until the next writer replaces it.
 */
#include "reports/script/script_variables.hpp"

#include "core/dictionary/globals.hpp"

namespace clinora::reports {

ReportScriptVariables& scriptVars() {
    // Built on the first call and kept until the process ends; nothing here resets it between
    // reports.
    static ReportScriptVariables v;
    return v;
}

void bindReportScriptVariables(rt::Bindings& b) {
    using core::GLO;
    auto& v = scriptVars();
    b.bindVariable("Cancelo", v.Cancelo);
    b.bindVariable("CodProveedor", v.CodProveedor);
    b.bindVariable("NombrePro", v.NombrePro);
    b.bindVariable("Direccion1", v.Direccion1);
    b.bindVariable("Direccion2", v.Direccion2);
    b.bindVariable("Telefono", v.Telefono);
    b.bindVariable("RIF", v.RIF);
    b.bindVariable("NIT", v.NIT);
    b.bindVariable("NroFacIni", v.NroFacIni);
    b.bindVariable("NroFacFin", v.NroFacFin);
    b.bindVariable("TotalFacJornada", v.TotalFacJornada);
    b.bindVariable("TipoFechadesde", v.TipoFechaDesde);
    b.bindVariable("TipoFechahasta", v.TipoFechaHasta);
    b.bindVariable("TipoStringdesde", v.TipoStringDesde);
    b.bindVariable("TipoStringhasta", v.TipoStringHasta);
    b.bindVariable("TipoNumerodesde", v.TipoNumeroDesde);
    b.bindVariable("TipoNumerohasta", v.TipoNumeroHasta);
    // Both spellings the report definitions use.
    b.bindVariable("TipoOpcion", v.TipoLogico);
    b.bindVariable("TipoOpción", v.TipoLogico);
    // This name reads the byte field; the text field TipoLogico ("SI" at start) is reached through
    // TipoOpcion.
    b.bindVariable("TipoLogico", v.TipoByte);
    b.bindVariable("TipoLógico", v.TipoByte);
    b.bindVariable("SeleccionDeposito", GLO.SELECCIONDEPOSITO);
    // The lambda reads the global when it is called, not when it is bound.
    b.bindGetter("CodVenDes", rt::ExprType::String, [] { return rt::Value(GLO.CODVENDES.str()); });
    b.bindGetter("CodVenHas", rt::ExprType::String, [] { return rt::Value(GLO.CODVENHAS.str()); });
    b.bindVariable("ResumidoDetallado", GLO.RESDET);
}

}  // namespace clinora::reports
