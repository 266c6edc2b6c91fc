#pragma once
// The partial and final day closings: the first and last invoice of a day
// (of one station or all), how many there were, the closing's running number
// in the company record, and, on a station with a fiscal printer, the
// printer's X report (partial) or Z report (final) through the bridge.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/rt/expr.hpp"

namespace clinora::reports {

struct ClosingCount {
    std::int32_t first = 0, last = 0, count = 0;
};
// The customer invoices ("FAC") of `date`, in the order the file keeps them;
// with a station, only those whose control number carries it (characters
// 18 and 19).
ClosingCount countClosingInvoices(std::int32_t date, const std::string& station);

// The closing itself, the window's "&Aceptar" without the window: the counts
// into the report variables (NroFacIni, NroFacFin and, partial only,
// TotalFacJornada; FechaCierre, EstacionJornada), the closing counter raised
// when a first and a last invoice were found, then the fiscal report.
// Returns 0, or the error of the counter's write.
int CloseDay(bool final, std::int32_t date, const std::string& station);

// The windows a definition calls ("Fiscal_Parcial", "Fiscal_Definitivo").
int Fiscal_Parcial_Colombia();
int Fiscal_Definitivo_Colombia();
// The date range (opened on the processing period) and the two times of day
// (HORADESDE, HORAHASTA, kept from call to call). Answers 0.
int SFecHora();

// How printmod asks the station's fiscal printer for a report: the option
// ("X" or "Z") in, the bridge's reply out ("1|..." when it was printed). The
// main program plugs the bridge in; unplugged, no report is asked for.
using FiscalReportCall = std::function<std::string(const std::string& option)>;
void SetFiscalReportCall(FiscalReportCall call);

// The names of the day closings, the date and time window and the classifier
// pickers that report definitions use ("FechaCierre", "EstacionJornada",
// "HORADESDE", "HORAHASTA", "Clasificador"; "Fiscal_Parcial",
// "Fiscal_Definitivo", "SFecHora", "SelClasificador").
void bindBookScriptNames(rt::Bindings& b);

}  // namespace clinora::reports
