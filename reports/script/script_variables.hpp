#pragma once
// printmod's variables that report formulas read after a pick list or a
// prompt: one copy for the process, shared by every report (last writer wins).
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/rt/expr.hpp"

namespace clinora::reports {

struct ReportScriptVariables {
    // "No" when a pick list opens, "Si" when it is left with "&Salir".
    std::string Cancelo = "  ";
    // The supplier picked (each cut to its width).
    std::string CodProveedor, NombrePro, Direccion1, Direccion2, Telefono, RIF, NIT;
    std::string NombreTercero;
    // The invoice count of the date prompt.
    std::int32_t NroFacIni = 0, NroFacFin = 0, TotalFacJornada = 0;
    // The general options window's values, kept from one call to the next.
    std::int32_t TipoFechaDesde = 0, TipoFechaHasta = 0;
    std::string TipoStringDesde, TipoStringHasta;
    rt::Decimal TipoNumeroDesde, TipoNumeroHasta;
    std::string TipoLogico = "SI";
    std::uint8_t TipoByte = 0;
};

ReportScriptVariables& scriptVars();

// Binds the variables above under the names report definitions use
// ("Cancelo", "CodProveedor", "NroFacIni", "TipoFechadesde", ...), and the
// globals the pick lists and prompts write ("SeleccionDeposito",
// "CodVenDes", "CodVenHas", "ResumidoDetallado").
void bindReportScriptVariables(rt::Bindings& b);

}  // namespace clinora::reports
