#pragma once
// The report types of printmod and the procedure that runs each one: by
// name from the report manager, by code from the frame's "Reportes" menu.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace clinora::reports {

// One row of the report-type catalogue; the row number (from 1) is the
// report menu's group number and the code PROCESOS takes.
struct ReportType {
    const char* type;
    const char* title;
    const char* procedure;  // the exported name
};
const std::vector<ReportType>& reportTypes();
// The row of a type (1-based, case-sensitive, blanks at the end ignored); 0 when none.
int reportTypeRow(const std::string& type);

using ReportProcedure = std::function<void()>;
// The procedure of a report type; the modules that own the reports register
// theirs when they are loaded. A type without one is a heading or not built
// yet, and runs "Procedimiento no definido".
void RegisterReportProcedure(const std::string& type, ReportProcedure procedure);
// A module's table of types and procedures registered at its load; true,
// for the static that runs it.
bool RegisterReportProcedures(std::initializer_list<std::pair<const char*, void (*)()>> table);
ReportProcedure reportProcedure(const std::string& type);
// Whether a module registered the type's own procedure: a report not built
// yet has none, and the windows that print it keep their button disabled.
bool ReportProcedureRegistered(const std::string& type);
// Every type a module registered a procedure for, in name order.
std::vector<std::string> RegisteredReportTypes();

// A procedure in place of a type's for as long as it lives (a test's
// stand-in); the one registered before, or none, comes back at its end, so
// nothing it captured is called after it is gone.
class ReportProcedureStandIn {
public:
    ReportProcedureStandIn(std::string type, ReportProcedure procedure);
    ~ReportProcedureStandIn();
    ReportProcedureStandIn(const ReportProcedureStandIn&) = delete;
    ReportProcedureStandIn& operator=(const ReportProcedureStandIn&) = delete;

private:
    std::string type_;
    ReportProcedure previous_;
};

// Calls the type's procedure on this thread; false when the type is unknown.
bool CallReportType(const std::string& type);

// The frame's menu door: the group number as text, "12" to "42". Starts the
// row's procedure on a thread of its own with the kit's globals as they are
// now, and returns without waiting. Any other code does nothing.
void PROCESOS(const std::string& code);
// Waits for every report PROCESOS started (shutdown, tests).
void WaitForReports();

// The heading rows' procedures: message 27 with their own name.
void TABLASTITULO();
void INVENTARIOTITULO();
void VENTASTITULO();
void COMPRASTITULO();
void BANCOSTITULO();
void MEDICOTITULO();

// The report manager's actions on a row (Print, New, Design): set the kit's
// globals and call the type's procedure. FileName is cut to 80 characters.
// Print uses the row's saved printer settings when it has a printer.
bool PrintByType(const std::string& type, const std::string& fileName, const std::string& folder, bool hasPrinter,
                 bool savedDevMode);
bool NewByType(const std::string& type, const std::string& folder);
bool DesignByType(const std::string& type, const std::string& fileName, const std::string& folder);

}  // namespace clinora::reports
