#pragma once
// The collection commissions of the salespersons ("Formatos_ComisionesCV"),
// printed from the work file TPCOMVEN that the queries' commission window
// fills: each salesperson's running base and the commission its collection
// table gives for it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "reports/framework/defaults.hpp"
#include "reports/framework/frame.hpp"

namespace clinora::reports {

void FORMATOS_COMISIONESCV_OJO();
RunOutcome RunComisionesCV();

// The running totals of one run: a row of another salesperson starts them
// again; every range of the row's salesperson table that holds the running
// base applies ("Porcentaje": base times the factor, else the factor added).
struct CollectionCommission {
    rt::Decimal Comision, Base;
    std::string salesperson;
    bool started = false;
};
void addCollectionRow(CollectionCommission& c);  // the row in TPC: and its salesperson in VEN:

// "Modelo-ReporteTablasCobros.rpt" (each document) and
// "Modelo-ReporteTablasCobRes.rpt" (one line per salesperson).
std::vector<DefaultDefinition> commissionFormatDefinitions();

}  // namespace clinora::reports
