#pragma once
// printmod's report globals of the sales and bank reports and of their range
// dialogs: one copy for the process, written by the dialogs and read by the
// reports through their bound names (last writer wins, as for the other
// report-script variables in reports/script/script_variables.hpp).
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::reports {

struct ReportGlobals {
    // The party range of the range dialogs ("ClienteDesde", "ProveedorDesde", ...).
    std::string PROCLIDESDE, PROCLIHASTA;
    // The time range of the date-and-time dialog (clock times, 1/100 s + 1).
    std::int32_t HORADESDE = 0, HORAHASTA = 0;
    // 1 asks the sales report to join the products' descriptions.
    std::uint8_t DETALLEDESCRIP = 0;
    std::string DescripProductos;
    std::string Clasificador;
    std::int32_t FECHA_COLOMBIA = 0;
    std::string ESTACIONJORNADA;
    // The payments and credit notes applied to the current invoice.
    rt::Decimal TotalPAGFAC, TotalNCFAC;
    // The bank dialogs: bank and movement-type ranges, the month range and year.
    std::string Bancodesde, Bancoshasta, TipoDesde, TipoHasta, TIPOS;
    std::uint8_t MostrarIDB = 0;
    std::int32_t Mesdesde = 0, MesHasta = 0, AnioProceso = 0;
    std::string MES;
    // 1 once the month dialog opened in this run: the bank reports then
    // carry the month's running balance.
    std::uint8_t CalculaSaldoMes = 0;
    // The names of the five warehouses "01" to "05" the product reports print
    // ("Error en Almacen" for one without a record).
    std::string NOMDEP[5];
    // The purchase-order number the pending documents report asks for.
    std::string NUMEROODC;
    // The speciality whose clinical-history questionnaire prints.
    std::string Especialidad;
};

ReportGlobals& reportGlobals();

// The bank reports' month in words ("Febero" as the stored definitions
// expect it); `keep` is returned for a month outside 1 to 12.
std::string monthInWords(int month, const std::string& keep);

}  // namespace clinora::reports
