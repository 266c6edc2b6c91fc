#pragma once
// The sales of a date range into a spreadsheet workbook, one row per customer
// document, written in the station's office suite when it has one (else by
// the .xlsx file writer) and opened with the desktop's spreadsheet program.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "reports/books/sheet.hpp"

namespace clinora::shell {

using SalesCell = reports::SheetCell;

// The rows of the customer sales documents dated from..to (invoices, debit
// and credit notes, returns; neither withholding notes nor documents of type
// 3), in date and kind order, seventeen cells each; credit notes and returns
// with their amounts negated.
std::vector<std::vector<SalesCell>> SalesRows(std::int32_t from, std::int32_t to);

// The company's name, the title, the headings and SalesRows() into a sheet,
// closed at the end (the file at `path` by the file writer); false when it
// cannot be written.
bool WriteSalesWorkbook(reports::SheetWriter& sheet, std::int32_t from, std::int32_t to);
bool WriteSalesWorkbook(const std::string& path, std::int32_t from, std::int32_t to);

// The user's documents folder (the desktop's XDG_DOCUMENTS_DIR, else
// ~/Documentos or ~/Documents, else the home folder): where the exports
// offer to keep their workbooks.
std::string userDocumentsFolder();

// The window of the frame's "Pasar ventas a excel": the two dates
// (GLO:FECHADESDE, GLO:FECHAHASTA), then the file dialog for the workbook
// (cancelled: nothing written, the window stays), then where it was kept is
// told and the workbook opened.
void ExcelVentas_Win();

// Rebuilds the station's sales-book lines (TEMPLIBROVENTAS) of the customer
// documents dated from..to, each document's amounts split into exempt, rate
// A and rate B ("IVAA", "IVAB" of the station settings), taxpayer and final
// consumer apart; credit notes and returns negated. Returns the lines written.
int BuildSalesBook(std::int32_t from, std::int32_t to);

// The book lines by printer serial and number as sheet rows of thirteen
// cells (date, fiscal number, till, model, serial, Z, name, id, exempt, base
// A, tax A, base plus tax, total).
std::vector<std::vector<SalesCell>> SalesBookRows();

// The title block for the month of `from`, the headings, SalesBookRows() and
// the totals into a sheet, closed at the end; false when it cannot be written.
bool WriteSalesBookWorkbook(reports::SheetWriter& sheet, std::int32_t from);
bool WriteSalesBookWorkbook(const std::string& path, std::int32_t from);

// The window of the frame's "Pasar a excel libro ventas impresota fiscal".
void Excel_Libro_Ventas_Win();

}  // namespace clinora::shell
