#pragma once
// The fiscal sales book: the station's work files TEMPLIBROVENTAS (the lines
// the report walks) and TEMPLIBROVENTAS1 (the summary), the four windows that
// build them, and the report procedure of type "Libros_Ventas".
#include <array>
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::reports {

struct SalesBookOptions {
    bool fiscal = false;  // each line also carries its document's Z-report number
    enum class Summary { None, PerDay, PerStation } summary = Summary::None;
    // The spreadsheet export reads the same documents a little differently:
    bool rateC = true;          // rate C ("IVAC") besides A and B
    bool lineDiscounts = true;  // a line's base net of its own and its share of the global discount
    bool ownNumber = true;      // a document without a fiscal number shows its own number
    bool progress = true;       // the module's progress window while it works
};

// Empties both work files and writes the book of the customer documents
// dated from..to (both included); returns the lines TEMPLIBROVENTAS holds,
// or -1 (the user told, both files left empty) when a write failed.
int BuildSalesBookLines(std::int32_t from, std::int32_t to, const SalesBookOptions& options = {});

// The 21 amounts of a book line in the work file's order: the taxpayer's
// exempt, base/tax/base+tax at A and B; the final consumer's the same; the
// withheld amount; then the C columns of both.
using BookAmounts = std::array<rt::Decimal, 21>;
inline constexpr const char* kBookAmountFields[21] = {
    "CONEXENTAS",   "CONBASE_A",       "CONIVA_A",       "CONBASEIVA_A", "CONBASE_B",       "CONIVA_B",
    "CONBASEIVA_B", "NO_CONEXENTAS",   "NO_CONBASE_A",   "NO_CONIVA_A",  "NO_CONBASEIVA_A", "NO_CONBASE_B",
    "NO_CONIVA_B",  "NO_CONBASEIVA_B", "MONTORETENCION", "CONBASE_C",    "CONIVA_C",        "CONBASEIVA_C",
    "NO_CONBASE_C", "NO_CONIVA_C",     "NO_CONBASEIVA_C"};
// The sums of every line of TEMPLIBROVENTAS, with their signs.
BookAmounts SalesBookTotals();

// The four windows a "Libros_Ventas" definition calls ("Opciones2" to
// "Opciones5"): the period, then the build. Each answers 0.
int Libro_Ventas_Fechas_Des_Has_NO_FIS();
int Libro_Ventas_Fechas_Des_Has_RES_NO_FIS();
int Libro_Ventas_Fechas_Des_Has_FIS();
int Libro_Ventas_Fechas_Des_Has_RES_FIS();

// The report procedure of "Libros_Ventas" and its designer's catalogue.
void LIBROS_VENTAS();
std::string salesBookCatalogue();

// The book as a workbook: the company, the period, one row per line of
// TEMPLIBROVENTAS in the report's order and the totals; false when it cannot
// be written.
bool WriteSalesBookSheet(const std::string& path, std::int32_t from, std::int32_t to);

}  // namespace clinora::reports
