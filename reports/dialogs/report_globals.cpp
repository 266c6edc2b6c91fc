/*
 * Holds the process's single ReportGlobals, built on first use, and turns a month number into its
 * Spanish name, so 1 gives "Enero".
 */
#include "reports/dialogs/report_globals.hpp"

namespace clinora::reports {

ReportGlobals& reportGlobals() {
    static ReportGlobals g;
    return g;
}

std::string monthInWords(int month, const std::string& keep) {
    static const char* const names[12] = {"Enero", "Febero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                          "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return month >= 1 && month <= 12 ? names[month - 1] : keep;
}

}  // namespace clinora::reports
