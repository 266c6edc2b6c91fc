#pragma once
// The reports printmod ships working without any design: their procedures
// and their default definitions, written into the reports folder when a
// station has none of that name.
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/definition.hpp"

namespace clinora::reports {

// The customers' and the suppliers' listings.
void CLIENTES();
void PROVEEDORES();

// The pieces the shipped definitions are made of (millimetres, 4 mm high,
// half a millimetre down in the band).
namespace layout {
report::Object text(double x, double w, std::string t, bool bold = false, report::Align a = report::Align::Left);
report::Object field(double x, double w, std::string name, std::string picture = {},
                     report::Align a = report::Align::Left);
report::Object expression(double x, double w, std::string expr, std::string picture = {},
                          report::Align a = report::Align::Left);
report::Object line(double y, double x = 0, double width = 190);
report::Object at(report::Object o, double y);  // the same object at another height in its band
report::Object bold(report::Object o);

// A columnar listing: the company and the title, the headings on every
// page, one detail row per record, optional groups with their subtotals,
// the totals and the record count at the end, page numbers.
struct Column {
    std::string heading;
    double width;
    std::string expression;
    std::string picture = {};
    bool total = false;  // summed in the group footers and the summary; right-aligned
    bool right = false;
};
struct Listing {
    std::string type, title, filter;
    std::vector<Column> columns;
    std::string group = {};         // the group's expression; empty: no groups
    std::string groupHeading = {};  // an expression printed above each group
    bool landscape = false;
};
report::Definition columnListing(const Listing& l);
// The statement columns of the party movements: date, type, number, debits
// and credits (totalled), the running balance and the report's own `last`;
// `type` names the type's variable.
std::vector<Column> statementColumns(const std::string& type, Column last);
}  // namespace layout

struct DefaultDefinition {
    std::string fileName;  // "Clientes.rpt"
    report::Definition definition;
};
const std::vector<DefaultDefinition>& defaultDefinitions();

// Writes each default definition the folder lacks, and brings up to date one
// still as this program wrote it (its record "formatos_de_fabrica.ini" in the
// folder keeps what was written); one changed since is left alone. Returns
// how many were written. The list holds the print formats' definitions too
// (reports/formats).
int InstallDefaultDefinitions(const std::string& folder);
// The hash that record keeps of a text.
std::string installedHash(std::string_view text);

}  // namespace clinora::reports
