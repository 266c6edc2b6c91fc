/*
 * Turns the customer documents of a date range into spreadsheet rows in two forms: a plain list
 * read straight from CPDOCUML, and a fiscal sales book read from TEMPLIBROVENTAS, whose lines must
 * be rebuilt by BuildSalesBook first. For both, a row builder yields cells by fixed position and a
 * writer puts titles, headings and rows into a SheetWriter that it closes itself. One window class
 * drives either form, chosen by a flag. Records arrive in shared buffers (CPD, LIBV, PAR) that the
 * next read overwrites, and the dates live in GLO, so helpers that read a buffer must run while
 * its record is current.
 */
#include "shell/src/clinic/exports.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/templibroventas.hpp"
#include "core/dictionary/files/templibroventas1.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/document_vat.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/books/sales_book.hpp"
#include "reports/books/sheet.hpp"
#include "reports/books/suite_sheet.hpp"
#include "reports/formats/formats.hpp"
#include "shell/src/params_window_parts.hpp"
#include "shell/src/station_settings.hpp"

namespace clinora::shell {

using namespace core;
using reports::Sheet;

namespace {

// The wider picture is the default of amount() and serves the plain list and the book's totals and
// summary; the narrower one is for the book's rows.
constexpr const char* kAmount = "###,###,###,##0.00";
constexpr const char* kRowAmount = "###,###,##0.00";

// DEVxFAC is negated like these kinds but stays out of here, because its own and affected numbers
// sit in the opposite fields; SalesRows adds it where both are meant.
bool creditKind(const std::string& kind) { return kind == "N/CxFAC" || kind == "N/CxGIRO" || kind == "N/CxN/D"; }

// Matches whole names, case included. A kind added here gets negated amounts in SalesRows unless
// the sign there names it too, since only FAC and N/D count as positive.
bool listedKind(const std::string& kind) {
    return kind == "FAC" || kind == "N/D" || kind == "DEVxFAC" || creditKind(kind);
}

// 4521 becomes "0000004521"; a number of more than ten digits is returned whole, never cut.
std::string tenDigits(std::int64_t n) {
    std::string s = std::to_string(n);
    return s.size() < 10 ? std::string(10 - s.size(), '0') + s : s;
}

// The document's own number and the one it affects. A credit note keeps its
// own in NUMDOC and the invoice's in NUMREF; a return the other way round.
struct Numbers {
    std::string own, affected;
};
// Reads the record now in CPD, so it has to be called before the next file.next().
Numbers numbersOf(const std::string& kind) {
    if (kind == "DEVxFAC") return {CPD.NUMREF.get(), CPD.NUMDOC.get()};
    return {CPD.NUMDOC.get(), CPD.NUMREF.get()};
}

// The cell's number keeps its default, and the book's totals add that number too when they pass
// over a blank filler cell.
SalesCell text(std::string t) { return {SalesCell::Kind::Text, std::move(t)}; }
SalesCell amount(double v, const char* format = kAmount) { return {SalesCell::Kind::Number, {}, v, format}; }

}  // namespace

// Tries the desktop's setting, then the two usual folder names, then the home folder itself, and
// takes a folder only if it exists. Without HOME it falls back to the current directory.
std::string userDocumentsFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::filesystem::current_path().string();
    const std::filesystem::path h(home);
    // The desktop's own name for it ("Documentos" on a Spanish desktop).
    std::ifstream dirs(h / ".config" / "user-dirs.dirs");
    // If the settings file can't be opened, the first getline fails and the loop is passed over.
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The length test keeps a lone quote, which is both front and back, from being cut as if
        // it were a pair.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // "$HOME" is five characters, so with HOME at /home/u the value "$HOME/Documentos" becomes
        // "/home/u/Documentos".
        if (value.rfind("$HOME", 0) == 0) value = h.string() + value.substr(5);
        std::error_code ec;
        // The error_code form reports a missing or unreadable folder as false instead of throwing;
        // the search then goes on.
        if (!value.empty() && std::filesystem::is_directory(value, ec)) return value;
    }
    std::error_code ec;
    for (const char* name : {"Documentos", "Documents"})
        if (std::filesystem::is_directory(h / name, ec)) return (h / name).string();
    return h.string();
}

namespace {

// The reduced rate's base, rate and tax in columns 18 to 20 and the luxury
// rate's in 21 to 23, after the sheet's own columns, when the document in
// CPD carries them.
void addedRates(std::vector<SalesCell>& row, double sign) {
    // Works on the record now in the CPDOCUML buffer. A row of 17 cells grows to 20 with the
    // reduced rate alone and to 23 whenever the luxury rate is carried.
    const auto rates = documentVat(CPDOCUML.buffer());
    const bool luxury = rates[kLuxuryRate].carried();
    for (const VatRate r : {kReducedRate, kLuxuryRate}) {
        const VatAmounts& v = rates[r];
        if (v.carried()) {
            // Base and tax follow the document's sign, while the rate between them stays positive
            // for credit notes too.
            row.push_back(amount(sign * v.base.toDouble()));
            row.push_back(amount(v.rate.toDouble(), "##0.00"));
            row.push_back(amount(sign * v.tax.toDouble()));
        } else if (r == kReducedRate && luxury) {
            // Three blanks stand in for the missing reduced rate, so the luxury cells still fall
            // under their own headings.
            row.insert(row.end(), 3, text(""));
        }
    }
}

// Same order as the cells addedRates() appends. WriteSalesWorkbook indexes this by column minus
// 17, so a further added cell needs a further heading here.
const char* const kAddedHeadings[] = {"Base Reducida",  "% IVA Reducida",  "IVA Reducida",
                                      "Base Suntuaria", "% IVA Suntuaria", "IVA Suntuaria"};

}  // namespace

std::vector<std::vector<SalesCell>> SalesRows(std::int32_t from, std::int32_t to) {
    std::vector<std::vector<SalesCell>> rows;
    CPDOCUML.access().Open();
    data::RecordFile& file = CPDOCUML.file();
    // The buffer is both the search key and the place where records land, so these fields are set
    // before setKeyFrom() and hold other values once the loop reads.
    CPD.FECEMIS = from;
    CPD.TIPTRAN = "";
    CPD.TIPREG = 1;
    file.setKeyFrom(CPD.KEYCPD08);
    while (file.next() == 0) {
        // The key runs in date order, so the first record past the range ends the scan. With from
        // later than to, the first record already breaks and the list is empty.
        if (CPD.FECEMIS < from || CPD.FECEMIS > to) break;
        const std::string kind = CPD.TIPTRAN.get();
        // A document kept out of the sales book (AFECTALIBRO 1) is out of this list too.
        if (CPD.TIPREG != 1 || !listedKind(kind) || CPD.TIPODOC == 3 || CPD.AFECTALIBRO != 0) continue;
        const double sign = kind == "FAC" || kind == "N/D" ? 1 : -1;
        // Documents that take back a sale: only these show their own number in the "Nro.NC"
        // column.
        const bool credit = creditKind(kind), back = credit || kind == "DEVxFAC";
        const double total = CPD.MONTOTOT.get().toDouble(), withheld = CPD.MONTORETIMP.get().toDouble();
        std::string fiscal = tenDigits(CPD.COM_FISCAL);
        // An invoice with no fiscal number shows its NUMREF instead of ten zeros; other kinds keep
        // the zeros.
        if (kind == "FAC" && CPD.COM_FISCAL == 0) fiscal = CPD.NUMREF.get();
        const Numbers numbers = numbersOf(kind);
        // Cell order must match the 17 headings in WriteSalesWorkbook. For N/CxFAC the withheld
        // tax is added back to the sales amount: a total of 100 with 12 withheld gives -112 under
        // "Ventas" and -12 under "Retenido". The running number is the row count before this row
        // goes in, plus one.
        rows.push_back({
            text(std::to_string(rows.size() + 1)),
            {SalesCell::Kind::Date, {}, double(CPD.FECEMIS), "dd-mm-yyyy"},
            text(CPD.RIF.get()),
            text(CPD.NOMBRE.get()),
            text(""),
            text(CPD.SERIALIMP.get()),
            text(fiscal),
            text(kind == "N/D" ? CPD.NUMREF.get() : ""),
            text(back ? numbers.own : ""),
            text(kind == "FAC" ? "01" : "02"),
            text(kind == "N/CxFAC" || kind == "DEVxFAC" ? numbers.affected : ""),
            amount(sign * (kind == "N/CxFAC" ? total + withheld : total)),
            amount(sign * CPD.TOTALEXENTAS.get().toDouble()),
            amount(sign * CPD.BASEIMPONIBLEIVA.get().toDouble()),
            amount(CPD.PORIMP.get().toDouble(), "##0.00"),  // a rate, whichever way the amounts go
            amount(sign * CPD.MONTOIMP.get().toDouble()),
            amount(sign * withheld),
        });
        // Has to come before the next read, as it takes its amounts from the same record.
        addedRates(rows.back(), sign);
    }
    CPDOCUML.access().Close();
    return rows;
}

bool WriteSalesWorkbook(const std::string& path, std::int32_t from, std::int32_t to) {
    Sheet sheet(path);
    return WriteSalesWorkbook(sheet, from, to);
}

bool WriteSalesWorkbook(reports::SheetWriter& sheet, std::int32_t from, std::int32_t to) {
    PARAMEML.access().Open();
    PAR.CONTROL = 1;
    PARAMEML.file().get(PAR.KEYPAR01);
    // Copied into a string of its own, so the title doesn't depend on the PAR buffer after the
    // file is closed.
    const std::string company = PAR.NOMBRE.get();
    PARAMEML.access().Close();
    const auto rows = SalesRows(from, to);

    if (!sheet.ok()) return false;
    sheet.title(0, company, 12);
    sheet.title(1, "Libro de Ventas", 10);
    const std::array<const char*, 17> headings = {"Oper. Nro.",
                                                  "Fecha",
                                                  "RIF",
                                                  "Nombre o Razón Social",
                                                  "",
                                                  "Serial Imp Fiscal",
                                                  "Factura /Control Fiscal",
                                                  "Nro.ND",
                                                  "Nro.NC",
                                                  "Tipo",
                                                  "Afectada",
                                                  "Ventas",
                                                  "No Grav.",
                                                  "Base",
                                                  "% IVA",
                                                  "IVA",
                                                  "Retenido"};
    // Titles take rows 0 and 1, headings row 7 and data starts at row 9, leaving row 8 empty.
    // Columns count from zero.
    for (std::uint16_t c = 0; c < headings.size(); ++c) sheet.heading(7, c, headings[c]);
    // The added rates' headings when a row carries them.
    std::size_t widest = headings.size();
    // Rows differ in length, so the longest decides: if it has 20 cells, only the three
    // reduced-rate headings are added.
    for (const auto& row : rows) widest = std::max(widest, row.size());
    for (std::size_t c = headings.size(); c < widest; ++c)
        sheet.heading(7, std::uint16_t(c), kAddedHeadings[c - headings.size()]);
    // Columns 1, 3, 5 and 6 are the date, the name, the printer serial and the fiscal number.
    sheet.width(1, 10);
    sheet.width(3, 40);
    sheet.width(5, 30);
    sheet.width(6, 30);
    std::uint32_t r = 9;
    for (const auto& row : rows) sheet.row(r++, row);
    return sheet.close();
}

// The sales book of the fiscal printer.

using rt::Decimal;

// Fills the file that SalesBookRows() only reads, so it has to run first. The window takes a
// negative result as failure and writes no workbook.
int BuildSalesBook(std::int32_t from, std::int32_t to) {
    // The printed book's builder, read as the spreadsheet has always read it,
    // the third rate's lines included (they were left out of the book).
    reports::SalesBookOptions o;
    o.fiscal = true;
    o.rateC = true;
    o.lineDiscounts = false;
    o.ownNumber = false;
    o.progress = false;
    return reports::BuildSalesBookLines(from, to, o);
}

namespace {

// After a book row's own thirteen cells, its base and tax at the reduced
// rate, then at the luxury rate, as far as the line carries them (the
// reduced rate's cells empty before a luxury rate alone).
void addedBookRates(std::vector<SalesCell>& row) {
    // Each amount is stored in two parts, CON and NO_CON, and the sheet shows their sum.
    const Decimal reducedBase = LIBV.CONBASE_B.get() + LIBV.NO_CONBASE_B.get();
    const Decimal reducedTax = LIBV.CONIVA_B.get() + LIBV.NO_CONIVA_B.get();
    const Decimal luxuryBase = LIBV.CONBASE_C.get() + LIBV.NO_CONBASE_C.get();
    const Decimal luxuryTax = LIBV.CONIVA_C.get() + LIBV.NO_CONIVA_C.get();
    // A rate counts as carried when its summed base or tax isn't zero; parts of 50 and -50 cancel
    // and leave the rate out.
    const bool reduced = !reducedBase.isZero() || !reducedTax.isZero();
    const bool luxury = !luxuryBase.isZero() || !luxuryTax.isZero();
    if (reduced) {
        row.push_back(amount(reducedBase.toDouble(), kRowAmount));
        row.push_back(amount(reducedTax.toDouble(), kRowAmount));
    } else if (luxury) {
        // Two blanks hold the reduced rate's place. A row therefore has 13, 15 or 17 cells, and
        // the luxury base is always at index 13 + 2.
        row.insert(row.end(), 2, text(""));
    }
    if (luxury) {
        row.push_back(amount(luxuryBase.toDouble(), kRowAmount));
        row.push_back(amount(luxuryTax.toDouble(), kRowAmount));
    }
}

}  // namespace

std::vector<std::vector<SalesCell>> SalesBookRows() {
    std::vector<std::vector<SalesCell>> rows;
    TEMPLIBROVENTAS.access().Open();
    data::RecordFile& file = TEMPLIBROVENTAS.file();
    // No starting value is set, so the whole file is read, whatever range it was last built for.
    file.setKey(LIBV.KEYLIB04);
    while (file.next() == 0) {
        const Decimal exempt = LIBV.CONEXENTAS.get() + LIBV.NO_CONEXENTAS.get();
        const Decimal base = LIBV.CONBASE_A.get() + LIBV.NO_CONBASE_A.get();
        Decimal tax = LIBV.CONIVA_A.get() + LIBV.NO_CONIVA_A.get();
        // For a return the withheld amount goes into the tax, and through it into "Base mas IVA"
        // and "Total Ventas" as well.
        if (rt::clip(LIBV.TIPTRAN.get()) == "DEVxFAC") tax += LIBV.MONTORETENCION.get();
        // Drops leading zeros: "0000123" becomes 123. Text that doesn't begin with a number gives
        // 0.
        const std::string number = std::to_string(std::atoll(LIBV.NRODOC.get().c_str()));
        // The amounts must start at index 8, because the totals count from there. Exempt 20, base
        // 100 and tax 16 give 116 in the next cell and 136 in the last. The model is a fixed text
        // and "Comp. Z" stays blank.
        rows.push_back({
            {SalesCell::Kind::Date, {}, double(LIBV.FECHALIBRO), "dd-mm-yyyy"},
            {SalesCell::Kind::Number, {}, double(std::atoll(number.c_str())), "########"},
            text(LIBV.NROCAJA.get()),
            text("Samsung"),
            text(LIBV.SERIALIMP.get()),
            text(""),
            text(LIBV.RAZONSOCIAL.get()),
            text(LIBV.RIFCED.get()),
            amount(exempt.toDouble(), kRowAmount),
            amount(base.toDouble(), kRowAmount),
            amount(tax.toDouble(), kRowAmount),
            amount((base + tax).toDouble(), kRowAmount),
            amount((exempt + base + tax).toDouble(), kRowAmount),
        });
        addedBookRates(rows.back());
    }
    TEMPLIBROVENTAS.access().Close();
    return rows;
}

bool WriteSalesBookWorkbook(const std::string& path, std::int32_t from) {
    Sheet sheet(path);
    return WriteSalesBookWorkbook(sheet, from);
}

namespace {

// A rate as the book's headings write it: a plain number, no trailing zeros.
std::string headingRate(const Decimal& rate) { return rate.round(2).trimmed().toString(); }

// The book's headings, as far as `width` columns: its own thirteen, then the
// base and tax at the reduced and at the luxury rate.
std::vector<std::string> bookHeadings(std::size_t width) {
    const auto rates = core::stationTaxRates();
    // A rate of 16.00 becomes "16", so the heading reads "BI 16%".
    const std::string a = headingRate(rates[0]), b = headingRate(rates[1]), c = headingRate(rates[2]);
    std::vector<std::string> h = {"Fecha",
                                  "Comp. fiscal",
                                  "Caja",
                                  "Modelo",
                                  "Serial",
                                  "Comp. Z",
                                  "Razón social/Nombre apellido",
                                  "RIF/C.I.",
                                  "Exentas",
                                  "BI " + a + "%",
                                  "Alicuota " + a + "%",
                                  "Base mas IVA",
                                  "Total Ventas",
                                  "BI " + b + "%",
                                  "Alicuota " + b + "%",
                                  "BI " + c + "%",
                                  "Alicuota " + c + "%"};
    // Keeps between 13 and 17 headings: a width of 15 drops the two for the luxury rate.
    h.resize(std::max<std::size_t>(13, std::min(width, h.size())));
    return h;
}

// Under the totals: the exempt sales, those at the general rate, and those at
// the reduced and the luxury rate when the book carries them (`totals` from
// the exempt column on).
void bookSummary(reports::SheetWriter& sheet, int r, const std::vector<double>& totals) {
    // In totals, 0 is exempt, 1 and 2 are base and tax at the general rate, 3 and 4 the two sums,
    // 5 and 6 the reduced rate, 7 and 8 the luxury rate. The summary skips 3 and 4.
    sheet.heading(r, 0, "CONCEPTO");
    sheet.heading(r, 1, "BASE IMPONIBLE");
    sheet.heading(r, 2, "ALICUOTA");
    r += 2;
    sheet.cell(r, 0, text("Ventas Internas No Gravadas (Exentas)"));
    sheet.cell(r, 1, amount(totals[0]));
    sheet.cell(r, 2, amount(0));
    const struct {
        const char* heading;
        std::size_t base;
    } taxed[] = {{"Ventas Internas Gravadas por Alicuota General", 1},
                 {"Ventas Internas Gravadas por Alicuota Reducida", 5},
                 {"Ventas Internas Gravadas por Alicuota General mas Adicional", 7}};
    for (const auto& t : taxed) {
        // Five totals stop before the reduced rate (5 + 1 >= 5), seven before the luxury rate (7 +
        // 1 >= 7). With a luxury rate alone there are nine, and the reduced line is still written.
        if (t.base + 1 >= totals.size()) break;
        ++r;
        sheet.cell(r, 0, text(t.heading));
        sheet.cell(r, 1, amount(totals[t.base]));
        sheet.cell(r, 2, amount(totals[t.base + 1]));
    }
}

}  // namespace

bool WriteSalesBookWorkbook(reports::SheetWriter& sheet, std::int32_t from) {
    PARAMEML.access().Open();
    PAR.CONTROL = 1;
    PARAMEML.file().get(PAR.KEYPAR01);
    const std::string name = PAR.NOMBRE.get(), address = PAR.DIRECC1.get(), fiscal = PAR.NUMFISCAL.get();
    PARAMEML.access().Close();
    static const char* const months[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                         "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    const rt::Ymd d = rt::splitDate(from);
    // A date in March 2024 gives "Periodo: Marzo-2024". The month is tested before it indexes the
    // table, and one outside 1 to 12 leaves the name blank.
    const std::string period = "Periodo: " + std::string(d.month >= 1 && d.month <= 12 ? months[d.month - 1] : "") +
                               "-" + std::to_string(d.year);

    if (!sheet.ok()) return false;
    sheet.title(0, name, 12);
    int r = 1;
    // A blank fiscal number still takes up its row as an empty line, so the title and the period
    // stay on rows 3 and 4.
    for (const std::string& line :
         {address, rt::clip(fiscal).empty() ? std::string() : "RIF " + fiscal, std::string("Libro de Ventas"), period})
        sheet.title(r++, line, 10);
    const auto rows = SalesBookRows();
    std::size_t width = 13;
    // Must be known before the headings are built, as it decides how many there are.
    for (const auto& row : rows) width = std::max(width, row.size());
    const std::vector<std::string> headings = bookHeadings(width);
    for (std::size_t c = 0; c < headings.size(); ++c) sheet.heading(6, std::uint16_t(c), headings[c]);
    sheet.width(0, 10);
    sheet.width(6, 40);
    // One total per column from index 8: five for 13 headings, nine for 17. The headings are as
    // wide as the longest row, which keeps totals[i - 8] below in range.
    std::vector<double> totals(headings.size() - 8, 0.0);  // from the exempt column on
    r = 8;
    for (const auto& row : rows) {
        sheet.row(r++, row);
        for (std::size_t i = 8; i < row.size(); ++i) totals[i - 8] += row[i].number;
    }
    // r already points past the last row, so this leaves one empty row above the totals; the
    // summary is set off by another.
    r += 1;
    sheet.cell(r, 0, text("Totales:"));
    for (std::size_t i = 0; i < totals.size(); ++i) sheet.cell(r, std::uint16_t(8 + i), amount(totals[i]));
    bookSummary(sheet, r + 2, totals);
    return sheet.close();
}

namespace {

// The two dates, then where to keep the workbook (the user's documents
// folder offered), then the workbook: left open in the station's suite when
// it filled it on a screen, else saved, said so and opened with the
// desktop's program; the sales book first rebuilds its lines.
class SalesExportWindow : public ui::WindowManager {
public:
    // Both windows bind their entries to the same GLO dates. The control ids are kept so that
    // refuse() can put the user back on the date at fault.
    SalesExportWindow(const char* procedure, const char* title, bool book) : WindowManager(procedure), book_(book) {
        window.props().title = title;
        window.prompt("?Prompt:FechaDesde", "Fecha Desde:");
        from_ = window.entry("?GLO:FECHADESDE", "@d6b").use(GLO.FECHADESDE).id();
        window.prompt("?Prompt:FechaHasta", "Fecha Hasta:");
        to_ = window.entry("?GLO:FECHAHASTA", "@d6b").use(GLO.FECHAHASTA).id();
        OkControl = window.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = window.button("?Cancel", "&Cancelar").id();
    }

    // Each return of Notify leaves the window open for another try; only the base class's
    // TakeCompleted() completes it.
    int TakeCompleted() override {
        Update();
        if (GLO.FECHADESDE == 0) return refuse("No ha indicado la fecha inicial del proceso.", from_);
        if (GLO.FECHAHASTA == 0) return refuse("No ha indicado la fecha final del proceso.", to_);
        // Only the book insists on the order of the dates; for the plain list a reversed range
        // gives no rows.
        if (book_ && GLO.FECHADESDE > GLO.FECHAHASTA) return refuse("las fecha indicadas son erroneas.", from_);
        ui::FileRequest ask;
        ask.title = "Guardar como";
        ask.folder = userDocumentsFolder();
        ask.mask = "Libro de Excel|*.xlsx";
        ask.defaultName =
            std::string(book_ ? "LibroVentas-" : "Ventas-") + rt::formatDate(GLO.FECHADESDE, "@d12") + ".xlsx";
        ask.save = true;
        std::string path = ui::chooseFile(ask);
        if (path.empty()) return ui::level::Notify;  // not saved: the dates stay for another try
        // Case doesn't matter, so "ventas.XLSX" is kept, while "ventas.2024" becomes
        // "ventas.2024.xlsx".
        if (rt::upper(std::filesystem::path(path).extension().string()) != ".XLSX") path += ".xlsx";
        // Done after the file dialog, so cancelling there leaves the existing book lines
        // untouched.
        if (book_ && BuildSalesBook(GLO.FECHADESDE, GLO.FECHAHASTA) < 0) return ui::level::Notify;
        // The station's office suite fills the workbook when it has one.
        sheet_ = reports::openSheet(path);
        const bool written = book_ ? WriteSalesBookWorkbook(*sheet_, GLO.FECHADESDE)
                                   : WriteSalesWorkbook(*sheet_, GLO.FECHADESDE, GLO.FECHAHASTA);
        if (!written) {
            // The reason is copied out before the reset, which destroys the writer that holds it.
            const std::string why = sheet_->error();
            sheet_.reset();
            ui::ShowError("No se pudo crear el libro " + path + (why.empty() ? "" : ": " + why));
            return ui::level::Notify;
        }
        // Filled in the suite on a screen: left open there, as saved, once this window has gone.
        if (sheet_->show()) return WindowManager::TakeCompleted();
        // The writer is let go before another program opens the same file.
        sheet_.reset();
        // A failed start doesn't undo the export: the file is already written, so the reason is
        // only added to the message and the window still completes.
        const rt::LaunchResult opened = startProgram({"xdg-open", path});
        std::string told = "El libro quedó guardado en " + path;
        if (!opened.started)
            told += ".\nNo se pudo abrir con el programa del escritorio: " + opened.error +
                    " (xdg-open se instala con el paquete xdg-utils).";
        ui::Message(told, "Mensaje", rt::Icon::Information);
        return WindowManager::TakeCompleted();
    }

    // The workbook shown, brought to the front over the frame and left to the user.
    void leaveWorkbook() { sheet_.reset(); }

private:
    // Shows the message, selects the control and returns the level that keeps the window open, so
    // a check can end in a single return.
    int refuse(const std::string& message, int control) {
        ui::Message(message, "Mensaje de Advertencia", rt::Icon::Exclamation);
        Select(control);
        return ui::level::Notify;
    }
    bool book_;
    int from_ = 0, to_ = 0;
    std::unique_ptr<reports::SheetWriter> sheet_;  // a workbook shown, let go after the window
};

}  // namespace

void ExcelVentas_Win() {
    SalesExportWindow w("ExcelVentas_Win", "Ventas", false);
    w.Run();
    // Has to follow Run(), so that a workbook shown in the suite is released only after the window
    // is done. When nothing was left open, sheet_ is empty and the reset does nothing.
    w.leaveWorkbook();
}

void Excel_Libro_Ventas_Win() {
    SalesExportWindow w("Excel_Libro_Ventas_Win", "Libro de ventas", true);
    w.Run();
    w.leaveWorkbook();
}

}  // namespace clinora::shell
