#pragma once
// The invoice format a salesperson names, as this station can open it.
#include <string>

namespace clinora::reports {

// A salesperson's invoice format may name a file of another installation
// (the seeded "C:\...\Modelo-Factura(Medico).rpt"): the station's reports
// folder holds its own copy under that name, or else the shipped invoice.
// One that names none takes the station's invoice format (the shipped one
// when the station names none either).
std::string salespersonInvoiceFormat(const std::string& named);

}  // namespace clinora::reports
