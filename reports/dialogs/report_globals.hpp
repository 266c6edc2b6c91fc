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
    // The period of the last collection commissions run, for its report.
    std::int32_t FECDESCOMIS = 0, FECHASCOMIS = 0;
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

    // The inventory reports: the warehouse and product ranges of their
    // options windows, the department range of the last fill, the label
    // report's warehouse names, the transactions options ("Transac",
    // "TranProv", "TranCli", "ConSeriales", "DetalladoResumido") and the
    // first-row flag of the running balance.
    std::string DEPODES, DEPOHAS, PRODES, PROHAS, DEPDES, DEPHAS;
    // The classification ranges of levels 1 to 5 ("CODCAT1D".."CODCAT5H")
    // and their second copy ("CT1D".."CT5H"), equal to them after OK.
    std::string CODCATD[5], CODCATH[5], CTD[5], CTH[5];
    std::string NOMDEP[5];
    std::string Transac;
    std::uint8_t TranProv = 0, TranCli = 0, ConSeriales = 0, DETRES = 0, Primerproducto = 0;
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
