// The spreadsheet object model on the suite's spreadsheet: workbooks, sheets,
// the selection and the active cell, formats, page set-up and charts.
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Rectangle.hpp>
#include <com/sun/star/chart/ChartDataCaption.hpp>
#include <com/sun/star/chart/ChartDataRowSource.hpp>
#include <com/sun/star/chart/ChartLegendPosition.hpp>
#include <com/sun/star/chart/X3DDisplay.hpp>
#include <com/sun/star/chart/XAxisXSupplier.hpp>
#include <com/sun/star/chart/XAxisYSupplier.hpp>
#include <com/sun/star/chart/XAxisZSupplier.hpp>
#include <com/sun/star/chart/XChartDataArray.hpp>
#include <com/sun/star/chart/XChartDocument.hpp>
#include <com/sun/star/chart/XDiagram.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XEmbeddedObjectSupplier.hpp>
#include <com/sun/star/drawing/FillStyle.hpp>
#include <com/sun/star/drawing/LineStyle.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/CellInsertMode.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XDatabaseRange.hpp>
#include <com/sun/star/sheet/XDatabaseRanges.hpp>
#include <com/sun/star/sheet/XHeaderFooterContent.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/BorderLine.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/CellVertJustify2.hpp>
#include <com/sun/star/table/TableBorder.hpp>
#include <com/sun/star/table/XAutoFormattable.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableChart.hpp>
#include <com/sun/star/table/XTableCharts.hpp>
#include <com/sun/star/table/XTableChartsSupplier.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "platform/suite/uno_common.hpp"

namespace clinora::suite::uno {

namespace {

using css::table::CellRangeAddress;
// Zero-based positions of the last cell, XFD1048576. Whole rows and columns are built with these
// limits, and cellInsert and cellDelete recognise whole rows by comparing the end column with
// kLastCol, so both sides have to use the same number.
constexpr sal_Int32 kLastRow = 1048575, kLastCol = 16383;

// "B" -> 1; -1 when not letters.
sal_Int32 columnOf(std::string_view letters) {
    sal_Int32 c = 0;
    if (letters.empty()) return -1;
    for (char ch : letters) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) return -1;
        // Letters act as digits 1 to 26 with no zero, which is why 1 is added here and taken off
        // once at the end. "AA" gives 1 * 26 + 1 = 27, returned as column 26, the one after "Z" at
        // 25.
        c = c * 26 + (std::toupper(static_cast<unsigned char>(ch)) - 'A' + 1);
    }
    return c - 1;
}

std::string lowerOf(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which the bytes of accented UTF-8 letters can be.
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Excel's horizontal alignment constants and the suite's.
css::table::CellHoriJustify hori(int v) {
    // Small and large negative codes for one alignment meet in a single value here. horiBack
    // answers with one code for each, so a range set with 3 or 7 reads back as -4108. An unlisted
    // code gives the standard alignment, which reads back as 1.
    switch (v) {
    case 2:
    case -4131: return css::table::CellHoriJustify_LEFT;
    case 3:
    case 7:
    case -4108: return css::table::CellHoriJustify_CENTER;
    case 4:
    case -4152: return css::table::CellHoriJustify_RIGHT;
    case 5: return css::table::CellHoriJustify_REPEAT;
    case 6:
    case -4130: return css::table::CellHoriJustify_BLOCK;
    default: return css::table::CellHoriJustify_STANDARD;
    }
}
int horiBack(css::table::CellHoriJustify j) {
    switch (j) {
    case css::table::CellHoriJustify_LEFT: return -4131;
    case css::table::CellHoriJustify_CENTER: return -4108;
    case css::table::CellHoriJustify_RIGHT: return -4152;
    case css::table::CellHoriJustify_REPEAT: return 5;
    case css::table::CellHoriJustify_BLOCK: return -4130;
    default: return 1;
    }
}
// The vertical codes overlap the horizontal ones in number but not in meaning: 2 is centre here
// and left in hori, so the two tables cannot be shared.
sal_Int32 vert(int v) {
    switch (v) {
    case 1:
    case -4160: return css::table::CellVertJustify2::TOP;
    case 2:
    case -4108: return css::table::CellVertJustify2::CENTER;
    case 3:
    case -4107: return css::table::CellVertJustify2::BOTTOM;
    case 4:
    case -4130: return css::table::CellVertJustify2::BLOCK;
    default: return css::table::CellVertJustify2::STANDARD;
    }
}
// Standard alignment falls into the default together with bottom, so a cell without a vertical
// setting answers -4107.
int vertBack(sal_Int32 v) {
    switch (v) {
    case css::table::CellVertJustify2::TOP: return -4160;
    case css::table::CellVertJustify2::CENTER: return -4108;
    case css::table::CellVertJustify2::BLOCK: return -4130;
    default: return -4107;
    }
}

// Column widths are in characters of the standard font, as the automation
// counts them: 7 pixels each and 5 of margin, at 96 pixels an inch.
sal_Int32 widthOf(double chars) { return sal_Int32(std::lround((chars * 7 + 5) * 2540.0 / 96)); }
// The inverse of widthOf. A column narrower than the 5 pixels of margin, or a hidden one of width
// 0, would come out negative, so it is held at 0.
double charsOf(sal_Int32 width) { return std::max(0.0, (width * 96.0 / 2540 - 5) / 7); }

// Formulas as the API reads them: arguments apart by ";".
std::string apiFormula(const std::string& f) {
    // Commas inside quotes are text and stay: =IF(A1>0,"a,b",2) becomes =IF(A1>0;"a,b";2). A
    // doubled quote inside a text flips the flag twice and so leaves it as it was.
    std::string out;
    bool quoted = false;
    for (char ch : f) {
        if (ch == '"') quoted = !quoted;
        out += !quoted && ch == ',' ? ';' : ch;
    }
    return out;
}

// Keeps the automation's view of the spreadsheet, that is the open workbooks, the active sheet and
// cell, the selection and the active chart, and answers calls against it. Handlers share one
// convention: nullopt means the call was not answered, an empty string that it was done, and other
// text is the value asked for, with "-1" standing for true. Sheets, rows and columns count from 0
// inside and from 1 in the calls, so the shift belongs at the edge, where arguments are read or
// answers written.
class Calc final : public Evaluator {
public:
    using Evaluator::Evaluator;
    // The sheet, chart and selection fields keep their old values here; newWorkbook sets them
    // afresh before the next workbook is used, and app answers no workbook call while docs_ is
    // empty.
    void closeAll() override {
        for (auto& d : docs_) close(d);
        docs_.clear();
    }

    using Handler = std::optional<std::string> (Calc::*)(Call&);
    using CellHandler = std::optional<std::string> (Calc::*)(Call&, const CellRangeAddress&, std::size_t from);
    using ChartRef = Reference<css::chart::XChartDocument>;
    using ChartHandler = std::optional<std::string> (Calc::*)(Call&, const ChartRef&);
    // The four tables differ in what their handlers receive. Workbook handlers get the whole call,
    // cell handlers also get the resolved range and the position of the member after the target,
    // and chart handlers get the chart document already looked up.
    static const Route<Handler> kWorkbooks[];
    static const Route<Handler> kWorkbook[];
    static const Route<CellHandler> kCells[];
    static const Route<ChartHandler> kChart[];

protected:
    std::optional<std::string> app(Call& c) override;
    std::vector<Reference<css::lang::XComponent>> documents() const override { return docs_; }

private:
    // The range outlives a change of kind: selecting a part of the chart leaves it in place, and
    // addChart reads it whatever the kind is. Code that needs selected cells has to test kind
    // first, as target does.
    struct Selection {
        enum class Kind { Cells, ChartArea, PlotArea, Legend } kind = Kind::Cells;
        CellRangeAddress range{};
    };

    // The workbook opened last is the active one. With none open this is null, and the queries
    // built on it throw, so handlers that use it are reached after app has checked docs_.
    Reference<css::lang::XComponent> doc() const { return docs_.empty() ? nullptr : docs_.back(); }
    Reference<css::sheet::XSpreadsheets> sheets() const {
        Reference<css::sheet::XSpreadsheetDocument> d(doc(), UNO_QUERY_THROW);
        return d->getSheets();
    }
    // The same sheets seen by position; sheets() serves for lookups, inserts and removals by name.
    Reference<css::container::XIndexAccess> sheetList() const { return {sheets(), UNO_QUERY_THROW}; }
    Reference<css::sheet::XSpreadsheet> sheet(sal_Int32 i) const {
        return {sheetList()->getByIndex(i), UNO_QUERY_THROW};
    }
    Reference<css::sheet::XSpreadsheet> active() const { return sheet(sheet_); }
    // The sheet comes from the address and not from sheet_, so a range resolved on another sheet
    // still leads to its own cells.
    Reference<css::table::XCellRange> rangeAt(const CellRangeAddress& a) const {
        return sheet(a.Sheet)->getCellRangeByPosition(a.StartColumn, a.StartRow, a.EndColumn, a.EndRow);
    }

    // Loading comes first and throws on failure, before docs_ or the position has changed, so a
    // failed open leaves the previous workbook active. Afterwards the new workbook is last in
    // docs_ and starts at the first cell of its first sheet, with no active chart.
    void newWorkbook(const std::string& url, bool asTemplate, const std::string& password = {}) {
        Reference<css::lang::XComponent> d = load(url, asTemplate, password);
        if (!d.is()) throw css::uno::RuntimeException(ou("no se abrió"));
        docs_.push_back(d);
        shown(d);
        sheet_ = 0;
        chart_.clear();
        selectCells({0, 0, 0, 0, 0});
    }
    // Moves the selection, the active cell and the active sheet together, the active cell being
    // the top left one of the range. The fields are this object's own record and the document's
    // view is not touched. Braced addresses passed here run sheet, start column, start row, end
    // column, end row, with the column before the row.
    void selectCells(const CellRangeAddress& a) {
        sel_.kind = Selection::Kind::Cells;
        sel_.range = a;
        activeRow_ = a.StartRow;
        activeCol_ = a.StartColumn;
        sheet_ = a.Sheet;
    }

    // The cells a target member names on the active sheet.
    std::optional<CellRangeAddress> target(const Member& m) const;
    std::optional<CellRangeAddress> byName(const std::string& name, sal_Int16 onSheet) const;
    std::optional<std::string> cells(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> chart(Call& c);
    std::optional<std::string> pageSetup(Call& c, const std::string& what);

    // The handlers of the tables.
    std::optional<std::string> addWorkbook(Call& c);
    std::optional<std::string> openWorkbook(Call& c);
    std::optional<std::string> workbookCount(Call& c);
    std::optional<std::string> saveAs(Call& c);
    std::optional<std::string> closeWorkbook(Call& c);
    std::optional<std::string> workbookName(Call& c);
    std::optional<std::string> addSheet(Call& c);
    std::optional<std::string> sheetCount(Call& c);
    std::optional<std::string> selectSheet(Call& c);
    std::optional<std::string> sheetNameOf(Call& c);
    std::optional<std::string> sheetIndexOf(Call& c);
    std::optional<std::string> deleteSheet(Call& c);
    std::optional<std::string> sheetCells(Call& c);
    std::optional<std::string> activeSheetName(Call& c);
    std::optional<std::string> activeSheetIndex(Call& c);
    std::optional<std::string> printOut(Call& c);
    std::optional<std::string> pageSetupOf(Call& c);
    std::optional<std::string> addChart(Call& c);
    std::optional<std::string> activeChart(Call& c);
    std::optional<std::string> chartCount(Call& c);
    std::optional<std::string> selectionOf(Call& c);
    std::optional<std::string> replaceCells(Call& c);
    std::optional<std::string> goTo(Call& c);
    std::optional<std::string> runMacro(Call& c);
    std::optional<std::string> calculate(Call& c);
    std::optional<std::string> cellTarget(Call& c);

    std::optional<std::string> cellSelect(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellValue(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellFontName(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellFontSize(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellFontBold(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellFontItalic(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellFontUnderline(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellFontColour(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellNumberFormat(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellHAlignment(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellVAlignment(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellWrapText(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellMerge(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellInterior(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellPattern(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellColumnWidth(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellRowHeight(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellAutoFit(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellInsert(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellDelete(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellAutoFilter(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellBorderAround(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellAutoFormat(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellCopy(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellPaste(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellClear(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellRow(Call& c, const CellRangeAddress& a, std::size_t from);
    std::optional<std::string> cellColumn(Call& c, const CellRangeAddress& a, std::size_t from);

    std::optional<std::string> chartType(Call& c, const ChartRef& cd);
    std::optional<std::string> chartLocation(Call& c, const ChartRef& cd);
    std::optional<std::string> chartSource(Call& c, const ChartRef& cd);
    std::optional<std::string> chartHasTitle(Call& c, const ChartRef& cd);
    std::optional<std::string> chartTitle(Call& c, const ChartRef& cd);
    std::optional<std::string> axisFlag(Call& c, const ChartRef& cd);
    std::optional<std::string> axisTitle(Call& c, const ChartRef& cd);
    std::optional<std::string> selectChartPart(Call& c, const ChartRef& cd);
    std::optional<std::string> hasLegend(Call& c, const ChartRef& cd);
    std::optional<std::string> seriesCount(Call& c, const ChartRef& cd);
    std::optional<std::string> seriesAxisGroup(Call& c, const ChartRef& cd);
    std::optional<std::string> dataLabels(Call& c, const ChartRef& cd);
    std::optional<std::string> dataTableFlag(Call& c, const ChartRef& cd);

    sal_Int32 formatKey(const std::string& format);
    std::string sheetName(sal_Int32 i) const {
        return str(Reference<css::container::XNamed>(sheet(i), UNO_QUERY_THROW)->getName());
    }
    // Text is looked up as a name without regard to case, anything else as a position counted from
    // 1, so Sheets(1) gives 0. The result is -1 when no sheet fits, and callers have to test for
    // it before they call sheet().
    sal_Int32 sheetIndex(const Arg& a) const {
        if (a.kind == Arg::Kind::Text) {
            for (sal_Int32 i = 0; i < sheetList()->getCount(); ++i)
                if (lowerOf(sheetName(i)) == lowerOf(a.text)) return i;
            return -1;
        }
        const sal_Int32 i = sal_Int32(a.asNumber()) - 1;
        return i >= 0 && i < sheetList()->getCount() ? i : -1;
    }

    Reference<css::chart::XChartDocument> chartDoc() const;
    Reference<css::uno::XInterface> chartPart() const;

    // In the order of opening. doc() takes the last one, so closing it makes the one before it
    // active again.
    std::vector<Reference<css::lang::XComponent>> docs_;
    // Zero-based position in the active workbook. sheetCells changes it for the length of a call,
    // so handlers can rely on active() being the sheet they were called for.
    sal_Int16 sheet_ = 0;
    Selection sel_;
    sal_Int32 activeRow_ = 0, activeCol_ = 0;
    std::string chart_;  // the active chart's name
    // The sheet the active chart was put on, kept apart from sheet_ so that the chart is still
    // found after another sheet has been selected.
    sal_Int16 chartSheet_ = 0;
    // Settings of the active chart that are answered from memory, not read from the chart.
    // addChart empties it, so a new chart does not inherit them.
    std::map<std::string, std::string> chartState_;
    // Copying remembers the address and not the contents. The cells are read when they are pasted,
    // so what was changed in between is pasted as changed.
    std::optional<CellRangeAddress> copied_;
    bool cut_ = false;
};

// Turns a reference in text into an address on the given sheet. Whole columns and whole rows are
// worked out here, and the rest, such as "B2:D5" or a defined name, is left to the sheet. Dollar
// signs are dropped first, so "$A$1" and "A1" are the same.
std::optional<CellRangeAddress> Calc::byName(const std::string& name, sal_Int16 onSheet) const {
    std::string n;
    for (char ch : name)
        if (ch != '$') n += ch;
    // Whole columns ("B" or "B:D") and whole rows ("3:5").
    const std::size_t colon = n.find(':');
    // Without a colon substr takes the text to its end, and b repeats a, so "B" is handled as
    // "B:B".
    const std::string a = n.substr(0, colon), b = colon == std::string::npos ? a : n.substr(colon + 1);
    // "B:D" gives columns 1 to 3 and rows 0 to kLastRow.
    if (columnOf(a) >= 0 && columnOf(b) >= 0) return CellRangeAddress{onSheet, columnOf(a), 0, columnOf(b), kLastRow};
    // The test keeps std::stoi away from text it cannot read, for which it would throw. It also
    // refuses empty text, on which all_of alone would answer true.
    auto allDigits = [](const std::string& s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    };
    // The colon is required, so "3:5" gives rows 2 to 4 while a bare "3" goes on to the lookup by
    // name. Callers that mean a row have to write "3:3", as target does for Rows("3").
    if (colon != std::string::npos && allDigits(a) && allDigits(b))
        return CellRangeAddress{onSheet, 0, std::stoi(a) - 1, kLastCol, std::stoi(b) - 1};
    try {
        Reference<css::table::XCellRange> r = sheet(onSheet)->getCellRangeByName(ou(n));
        Reference<css::sheet::XCellRangeAddressable> addr(r, UNO_QUERY_THROW);
        return addr->getRangeAddress();
    } catch (const css::uno::RuntimeException&) {
        // RuntimeException derives from Exception, so it has to be caught first to be passed on.
        // The other exceptions become nullopt, and the caller treats the name as one that cannot
        // be resolved.
        throw;
    } catch (const css::uno::Exception&) {
        return std::nullopt;
    }
}

// Resolves one member, such as Range("A1") or Columns(2), against sheet_. Rows, columns and cells
// without arguments stand for the whole sheet. A member that names no cells gives nullopt, which
// lets cellTarget and sheetCells decline the call.
std::optional<CellRangeAddress> Calc::target(const Member& m) const {
    const auto& a = m.args;
    auto arg = [&](std::size_t i) -> const Arg& {
        static const Arg none;
        return i < a.size() ? a[i] : none;
    };
    if (m.lower == "selection") {
        // With a part of the chart selected there are no selected cells to name, even though
        // sel_.range still holds the earlier ones.
        if (sel_.kind != Selection::Kind::Cells) return std::nullopt;
        return sel_.range;
    }
    if (m.lower == "activecell") return CellRangeAddress{sheet_, activeCol_, activeRow_, activeCol_, activeRow_};
    if (m.lower == "range") {
        if (arg(0).kind != Arg::Kind::Text) return std::nullopt;
        auto r = byName(arg(0).text, sheet_);
        // The second reference pushes the end outwards: Range("A1", "C5") starts as A1 and grows
        // to columns 0 to 2 and rows 0 to 4. If the second one cannot be resolved, the whole
        // target fails rather than shrinking to the first.
        if (r && arg(1).kind == Arg::Kind::Text) {
            auto r2 = byName(arg(1).text, sheet_);
            if (!r2) return std::nullopt;
            r->EndColumn = std::max(r->EndColumn, r2->EndColumn);
            r->EndRow = std::max(r->EndRow, r2->EndRow);
        }
        return r;
    }
    if (m.lower == "cells") {
        if (a.empty()) return CellRangeAddress{sheet_, 0, 0, kLastCol, kLastRow};
        // The row comes first in the call and second in the address. Cells(2, 3) and Cells(2, "C")
        // both give row 1 and column 2. A zero or negative index turns negative here and is
        // refused below.
        const sal_Int32 row = sal_Int32(arg(0).asNumber()) - 1;
        const sal_Int32 col = arg(1).kind == Arg::Kind::Text ? columnOf(arg(1).text) : sal_Int32(arg(1).asNumber()) - 1;
        if (row < 0 || col < 0) return std::nullopt;
        return CellRangeAddress{sheet_, col, row, col, row};
    }
    if (m.lower == "rows") {
        if (a.empty()) return CellRangeAddress{sheet_, 0, 0, kLastCol, kLastRow};
        // Rows("3") is rewritten as "3:3", because byName takes a number for a row when there is a
        // colon.
        if (arg(0).kind == Arg::Kind::Text)
            return byName(arg(0).text.find(':') == std::string::npos ? arg(0).text + ":" + arg(0).text : arg(0).text,
                          sheet_);
        const sal_Int32 row = sal_Int32(arg(0).asNumber()) - 1;
        if (row < 0) return std::nullopt;
        return CellRangeAddress{sheet_, 0, row, kLastCol, row};
    }
    if (m.lower == "columns") {
        if (a.empty()) return CellRangeAddress{sheet_, 0, 0, kLastCol, kLastRow};
        // Letters need no rewriting as rows do, since byName reads a bare "B" as the whole column.
        if (arg(0).kind == Arg::Kind::Text) return byName(arg(0).text, sheet_);
        const sal_Int32 col = sal_Int32(arg(0).asNumber()) - 1;
        if (col < 0) return std::nullopt;
        return CellRangeAddress{sheet_, col, 0, col, kLastRow};
    }
    return std::nullopt;
}

namespace {
// The other spreadsheet program reads a year of three "y" as four digits;
// this suite would show two and a letter.
std::string yearsAsFourDigits(const std::string& format) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '"') quoted = !quoted;
        // A run is measured for y outside quotes and stays 1 for any other character, so those are
        // copied one by one. "dd/mm/yyy" becomes "dd/mm/yyyy", while runs of two or four y are
        // copied as they are.
        std::size_t run = 1;
        if (!quoted && (c == 'y' || c == 'Y'))
            while (i + run < format.size() && format[i + run] == c) ++run;
        out.append(!quoted && run == 3 ? std::string(4, c) : format.substr(i, run));
        i += run;
    }
    return out;
}
}  // namespace

// Gives the key under which the active workbook knows a format code. Codes are read as English
// (US) ones whatever the language of the document, so the same code gives the same format
// everywhere. An existing entry is used again, and a new one is added when queryKey finds none and
// answers a negative key.
sal_Int32 Calc::formatKey(const std::string& format0) {
    const std::string format = yearsAsFourDigits(format0);
    Reference<css::util::XNumberFormatsSupplier> sup(doc(), UNO_QUERY_THROW);
    Reference<css::util::XNumberFormats> formats = sup->getNumberFormats();
    css::lang::Locale locale;
    locale.Language = ou("en");
    locale.Country = ou("US");
    sal_Int32 key = formats->queryKey(ou(format), locale, false);
    if (key < 0) key = formats->addNew(ou(format), locale);
    return key;
}

// ---- a target's cells: what follows Range("A1"), Cells(2,3), Selection... ----

std::optional<std::string> Calc::cellSelect(Call&, const CellRangeAddress& a, std::size_t) {
    // Activate is routed here as well, so activating a cell inside a larger selection also makes
    // that cell the selection.
    selectCells(a);
    return std::string("-1");
}

// Writes to the range or reads its top left cell, for value, formula and text alike. A write sorts
// the text into number, marked text, or entry to be interpreted, and picks the interface to match.
// The member at from matters for reading; cellTarget also calls this for an assignment with
// nothing after the target, where there is no member at from.
std::optional<std::string> Calc::cellValue(Call& c, const CellRangeAddress& a, std::size_t from) {
    const std::string& v = c.value;
    auto cellAt = [&](sal_Int32 col, sal_Int32 row) { return sheet(a.Sheet)->getCellByPosition(col, row); };
    Reference<css::table::XCell> cell = cellAt(a.StartColumn, a.StartRow);
    if (c.set()) {
        // Every cell of the range takes the value, as a typed entry would;
        // a block of rows at a time, in one call each.
        char* end = nullptr;
        // The whole text has to be consumed for it to be a number: "12.5" is one and "12 kg" is
        // not. strtod skips leading blanks, so these are tested apart, and " 12" is left to be
        // interpreted as an entry.
        const double d = std::strtod(v.c_str(), &end);
        const bool formula = !v.empty() && v[0] == '=';
        const bool number =
            !formula && !v.empty() && end && *end == '\0' && !std::isspace(static_cast<unsigned char>(v[0]));
        // A leading apostrophe keeps what follows as text, as typed into a sheet.
        const bool text = !formula && !number && !v.empty() && v[0] == '\'';
        // Bounds the work when whole columns or rows are the target: at most 10001 rows and 1001
        // columns from the start are written. Assigning to Columns("B") fills rows 0 to 10000 and
        // leaves those below as they were.
        const sal_Int32 lastRow = std::min(a.EndRow, a.StartRow + 10000);
        const sal_Int32 lastCol = std::min(a.EndColumn, a.StartColumn + 1000);
        const sal_Int32 cols = lastCol - a.StartColumn + 1;
        for (sal_Int32 row = a.StartRow; row <= lastRow; row += 1000) {
            // The last block takes what is left: 10001 rows are ten blocks of 1000 and one of 1.
            // The array has to have exactly the size of the range, or the suite refuses it, so
            // rows and cols serve for both.
            const sal_Int32 rows = std::min<sal_Int32>(1000, lastRow - row + 1);
            Reference<css::table::XCellRange> block =
                sheet(a.Sheet)->getCellRangeByPosition(a.StartColumn, row, lastCol, row + rows - 1);
            // Data arrays store a value with its type and interpret nothing, so '007 is stored as
            // the text "007" once the apostrophe is taken off.
            if (number || text) {
                const Any one = number ? Any(d) : Any(ou(v.substr(1)));
                const std::vector<Any> line(std::size_t(cols), one);
                Sequence<Sequence<Any>> data(rows);
                for (sal_Int32 i = 0; i < rows; ++i) data.getArray()[i] = Sequence<Any>(line.data(), cols);
                Reference<css::sheet::XCellRangeData>(block, UNO_QUERY_THROW)->setDataArray(data);
            } else {
                // What is neither a number nor marked text goes in as a formula string, which the
                // sheet interprets. An empty value also comes this way, and that empties the
                // cells.
                const rtl::OUString one = ou(formula ? apiFormula(v) : v);
                const std::vector<rtl::OUString> line(std::size_t(cols), one);
                Sequence<Sequence<rtl::OUString>> data(rows);
                for (sal_Int32 i = 0; i < rows; ++i) data.getArray()[i] = Sequence<rtl::OUString>(line.data(), cols);
                Reference<css::sheet::XCellRangeFormula>(block, UNO_QUERY_THROW)->setFormulaArray(data);
            }
        }
        return std::string();
    }
    // The route that matched is not passed on, so the name of the member tells a formula read from
    // a value read.
    const std::string& what = c.m[from].lower;
    if (what == "formula" || what == "formular1c1") return str(cell->getFormula());
    const std::string shown = str(Reference<css::text::XText>(cell, UNO_QUERY_THROW)->getString());
    if (cell->getType() == css::table::CellContentType_TEXT) return shown;
    if (cell->getType() == css::table::CellContentType_FORMULA) {
        // A formula answers what it computes: its text, or its number unformatted.
        sal_Int32 result = 0;
        // If the property cannot be read, result stays 0, matches neither case below, and the
        // formula answers with its number.
        getProp(cell, "FormulaResultType2") >>= result;
        if (result == css::sheet::FormulaResult::STRING) return shown;
        if (result == css::sheet::FormulaResult::ERROR) return shown;
    }
    // getValue gives 0 for an empty cell, so without this test a blank would be answered as "0".
    if (cell->getType() == css::table::CellContentType_EMPTY) return std::string();
    return numberText(cell->getValue());
}

std::optional<std::string> Calc::cellFontName(Call& c, const CellRangeAddress& a, std::size_t) {
    if (!c.set()) return anyText(getProp(rangeAt(a), "CharFontName"));
    setProp(rangeAt(a), "CharFontName", ou(c.value));
    return std::string();
}

std::optional<std::string> Calc::cellFontSize(Call& c, const CellRangeAddress& a, std::size_t) {
    if (!c.set()) return anyText(getProp(rangeAt(a), "CharHeight"));
    // The property is a float, and an Any holding a double would carry another type, hence the
    // explicit conversion.
    setProp(rangeAt(a), "CharHeight", float(numberOf(c.value)));
    return std::string();
}

std::optional<std::string> Calc::cellFontBold(Call& c, const CellRangeAddress& a, std::size_t) {
    if (c.set()) {
        setProp(rangeAt(a), "CharWeight", isOn(c.value) ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL);
        return std::string();
    }
    // A range with mixed weights gives an empty Any, which leaves w at 0 and answers false. A
    // weight between normal and bold counts as bold.
    float w = 0;
    getProp(rangeAt(a), "CharWeight") >>= w;
    return flagText(w > css::awt::FontWeight::NORMAL);
}

std::optional<std::string> Calc::cellFontItalic(Call& c, const CellRangeAddress& a, std::size_t) {
    if (c.set()) {
        setProp(rangeAt(a), "CharPosture", isOn(c.value) ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE);
        return std::string();
    }
    css::awt::FontSlant s = css::awt::FontSlant_NONE;
    getProp(rangeAt(a), "CharPosture") >>= s;
    return flagText(s != css::awt::FontSlant_NONE);
}

std::optional<std::string> Calc::cellFontUnderline(Call& c, const CellRangeAddress& a, std::size_t) {
    // 2 single, 4 single accounting; -4142 none; a flag turns it on or off.
    if (c.set()) {
        const int u = int(numberOf(c.value));
        // Values other than 0, -4142 and -4119 give a single line, so a flag of -1 underlines, and
        // the accounting style 4 reads back as 2.
        setProp(rangeAt(a), "CharUnderline",
                sal_Int16(u == 0 || u == -4142 ? css::awt::FontUnderline::NONE
                          : u == -4119         ? css::awt::FontUnderline::DOUBLE
                                               : css::awt::FontUnderline::SINGLE));
        return std::string();
    }
    sal_Int16 u = 0;
    getProp(rangeAt(a), "CharUnderline") >>= u;
    return std::string(u == 0 ? "-4142" : u == css::awt::FontUnderline::DOUBLE ? "-4119" : "2");
}

// Serves both font.color and font.colorindex, and the member after font tells them apart. Index
// values go through the palette. Colour values carry red in the lowest byte, whereas the suite has
// it in the highest, so the two ends are swapped.
std::optional<std::string> Calc::cellFontColour(Call& c, const CellRangeAddress& a, std::size_t from) {
    const bool rgbValue = c.m[from + 1].lower == "color";
    if (c.set()) {
        const double n = numberOf(c.value);
        sal_Int32 rgb = rgbValue ? sal_Int32(n) : paletteColour(int(n));
        // 255, pure red in the call, becomes 0xFF0000. Green stays in the middle byte. The swap is
        // its own inverse, which is why reading uses the same expression.
        if (rgbValue) rgb = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        setProp(rangeAt(a), "CharColor", rgb);
        return std::string();
    }
    sal_Int32 rgb = 0;
    getProp(rangeAt(a), "CharColor") >>= rgb;
    if (rgbValue) return numberText(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
    // A negative colour is the automatic one, which has no palette entry, and it is answered as
    // index 1.
    return std::to_string(rgb < 0 ? 1 : paletteIndex(rgb));
}

std::optional<std::string> Calc::cellNumberFormat(Call& c, const CellRangeAddress& a, std::size_t) {
    if (c.set()) {
        setProp(rangeAt(a), "NumberFormat", formatKey(c.value));
        return std::string();
    }
    sal_Int32 key = 0;
    getProp(rangeAt(a), "NumberFormat") >>= key;
    // The key has a meaning only within its document, so the code has to be looked up in the
    // formats of that same workbook.
    Reference<css::util::XNumberFormatsSupplier> sup(doc(), UNO_QUERY_THROW);
    return anyText(getProp(sup->getNumberFormats()->getByKey(key), "FormatString"));
}

std::optional<std::string> Calc::cellHAlignment(Call& c, const CellRangeAddress& a, std::size_t) {
    if (c.set()) {
        setProp(rangeAt(a), "HoriJustify", hori(int(numberOf(c.value))));
        return std::string();
    }
    // A range with mixed alignment leaves this starting value untouched, and the answer is then 1,
    // as for the standard alignment.
    css::table::CellHoriJustify j = css::table::CellHoriJustify_STANDARD;
    getProp(rangeAt(a), "HoriJustify") >>= j;
    return std::to_string(horiBack(j));
}

std::optional<std::string> Calc::cellVAlignment(Call& c, const CellRangeAddress& a, std::size_t) {
    if (c.set()) {
        setProp(rangeAt(a), "VertJustify", vert(int(numberOf(c.value))));
        return std::string();
    }
    sal_Int32 j = 0;
    getProp(rangeAt(a), "VertJustify") >>= j;
    return std::to_string(vertBack(j));
}

std::optional<std::string> Calc::cellWrapText(Call& c, const CellRangeAddress& a, std::size_t) {
    if (c.set()) {
        setProp(rangeAt(a), "IsTextWrapped", isOn(c.value));
        return std::string();
    }
    return anyText(getProp(rangeAt(a), "IsTextWrapped"));
}

std::optional<std::string> Calc::cellMerge(Call& c, const CellRangeAddress& a, std::size_t) {
    Reference<css::util::XMergeable> m(rangeAt(a), UNO_QUERY_THROW);
    if (c.set()) {
        // False splits the range again, so one property serves for both directions.
        m->merge(isOn(c.value));
        return std::string();
    }
    return flagText(m->getIsMerged());
}

std::optional<std::string> Calc::cellInterior(Call& c, const CellRangeAddress& a, std::size_t from) {
    const bool rgbValue = c.m[from + 1].lower == "color";
    Reference<css::table::XCellRange> range = rangeAt(a);
    if (c.set()) {
        sal_Int32 rgb = rgbValue ? sal_Int32(numberOf(c.value)) : paletteColour(int(numberOf(c.value)));
        if (rgbValue) rgb = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
        setProp(range, "CellBackColor", rgb);
        // A negative colour from the palette means no fill. The transparent flag is written in
        // both cases, so giving a colour to a range that had none also makes it visible.
        setProp(range, "IsCellBackgroundTransparent", rgb < 0);
        return std::string();
    }
    sal_Int32 rgb = -1;
    getProp(range, "CellBackColor") >>= rgb;
    return std::to_string(rgb < 0 ? -4142 : paletteIndex(rgb));
}

std::optional<std::string> Calc::cellPattern(Call& c, const CellRangeAddress&, std::size_t) {
    // A solid pattern is what the colour already shows; others have no counterpart.
    if (c.set()) state_["pattern"] = c.value;
    return c.set() ? std::string() : state_["pattern"];
}

std::optional<std::string> Calc::cellColumnWidth(Call& c, const CellRangeAddress& a, std::size_t) {
    Reference<css::table::XColumnRowRange> cr(rangeAt(a), UNO_QUERY_THROW);
    Reference<css::container::XIndexAccess> cols(cr->getColumns(), UNO_QUERY_THROW);
    if (c.set()) {
        // The width is set column by column, while a read below answers for the first column of
        // the range.
        for (sal_Int32 i = 0; i < cols->getCount(); ++i)
            setProp(cols->getByIndex(i).get<Reference<css::uno::XInterface>>(), "Width", widthOf(numberOf(c.value)));
        return std::string();
    }
    sal_Int32 w = 0;
    getProp(cols->getByIndex(0).get<Reference<css::uno::XInterface>>(), "Width") >>= w;
    // Two decimals absorb the rounding in widthOf: the 1984 stored for ten characters converts
    // back to 9.998 and is answered as 10.
    return numberText(std::round(charsOf(w) * 100) / 100);
}

std::optional<std::string> Calc::cellRowHeight(Call& c, const CellRangeAddress& a, std::size_t) {
    Reference<css::table::XColumnRowRange> cr(rangeAt(a), UNO_QUERY_THROW);
    Reference<css::container::XIndexAccess> rows(cr->getRows(), UNO_QUERY_THROW);
    if (c.set()) {
        // At most the first 10000 rows are set, so a height given to a whole column does not run
        // over a million rows.
        for (sal_Int32 i = 0; i < rows->getCount() && i < 10000; ++i)
            setProp(rows->getByIndex(i).get<Reference<css::uno::XInterface>>(), "Height",
                    fromPoints(numberOf(c.value)));
        return std::string();
    }
    sal_Int32 h = 0;
    getProp(rows->getByIndex(0).get<Reference<css::uno::XInterface>>(), "Height") >>= h;
    return numberText(std::round(toPoints(h) * 100) / 100);
}

std::optional<std::string> Calc::cellAutoFit(Call& c, const CellRangeAddress& a, std::size_t from) {
    Reference<css::table::XColumnRowRange> cr(rangeAt(a), UNO_QUERY_THROW);
    // Rows(3).AutoFit and Selection.Rows.AutoFit fit the height, the rest the width.
    const bool rows =
        c.m[from].lower == "rows" || (c.m[from].lower == "autofit" && from > 0 && c.m[from - 1].lower == "rows");
    // For Rows(3).AutoFit the target is already consumed and from points at autofit, so the member
    // before it is examined. For Selection.Rows.AutoFit from points at rows itself.
    if (rows)
        setProp(cr->getRows(), "OptimalHeight", true);
    else
        setProp(cr->getColumns(), "OptimalWidth", true);
    return std::string();
}

std::optional<std::string> Calc::cellInsert(Call& c, const CellRangeAddress& a, std::size_t from) {
    const int shift = int(c.arg(from, 0).asNumber());
    Reference<css::sheet::XCellRangeMovement> mv(active(), UNO_QUERY_THROW);
    // A range reaching from the first to the last column is taken as whole rows and inserted as
    // rows whatever the shift argument says. For other ranges -4121 inserts rows, and any other
    // value, or none, inserts columns.
    const bool rows = a.StartColumn == 0 && a.EndColumn == kLastCol;
    mv->insertCells(a, rows || shift == -4121 ? css::sheet::CellInsertMode_ROWS : css::sheet::CellInsertMode_COLUMNS);
    return std::string();
}

std::optional<std::string> Calc::cellDelete(Call&, const CellRangeAddress& a, std::size_t) {
    Reference<css::sheet::XCellRangeMovement> mv(active(), UNO_QUERY_THROW);
    // No shift argument is read here; the shape of the range decides. Rows(3) and
    // Range("C5").EntireRow span all columns and are removed as rows, and other ranges are removed
    // as columns.
    mv->removeRange(a, a.StartColumn == 0 && a.EndColumn == kLastCol ? css::sheet::CellDeleteMode_ROWS
                                                                     : css::sheet::CellDeleteMode_COLUMNS);
    return std::string();
}

std::optional<std::string> Calc::cellAutoFilter(Call&, const CellRangeAddress& a, std::size_t) {
    Reference<css::sheet::XDatabaseRanges> ranges(getProp(doc(), "DatabaseRanges"), UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> names(ranges, UNO_QUERY_THROW);
    CellRangeAddress area = a;
    // A filter over one cell would cover no data, so the cursor grows to the filled block around
    // it. A larger range is taken exactly as given.
    if (a.StartRow == a.EndRow && a.StartColumn == a.EndColumn) {
        // One cell stands for the block of data around it.
        Reference<css::sheet::XSheetCellCursor> cur =
            active()->createCursorByRange(Reference<css::sheet::XSheetCellRange>(rangeAt(a), UNO_QUERY_THROW));
        cur->collapseToCurrentRegion();
        area = Reference<css::sheet::XCellRangeAddressable>(cur, UNO_QUERY_THROW)->getRangeAddress();
    }
    int n = 1;
    while (names->hasByName(ou("Filtro" + std::to_string(n)))) ++n;
    // Names of database ranges have to be unique in the workbook, so the number rises until one is
    // free. The range is added first and then fetched by its name to switch the filter buttons on.
    const rtl::OUString name = ou("Filtro" + std::to_string(n));
    ranges->addNewByName(name, area);
    setProp(names->getByName(name).get<Reference<css::uno::XInterface>>(), "AutoFilter", true);
    return std::string();
}

std::optional<std::string> Calc::cellBorderAround(Call& c, const CellRangeAddress& a, std::size_t from) {
    // The numbers given to asNumber stand in for missing arguments: style 1, weight 2 and colour
    // index 1.
    const int style = int(c.arg(from, 0).asNumber(1)), weight = int(c.arg(from, 1).asNumber(2)),
              colour = int(c.arg(from, 2).asNumber(1));
    css::table::BorderLine line;
    // An index without a colour gives a negative number, which is replaced by 0, black, because a
    // line needs a real colour.
    line.Color = paletteColour(colour) < 0 ? 0 : paletteColour(colour);
    // Widths are in hundredths of a millimetre, so the default 26 is about 0.74 points. Style
    // -4142 sets the width to 0, which draws no line, whatever the weight is.
    line.OuterLineWidth = style == -4142 ? 0 : weight == 1 ? 2 : weight == -4138 ? 53 : weight == 4 ? 79 : 26;
    css::table::TableBorder border;
    border.TopLine = border.BottomLine = border.LeftLine = border.RightLine = line;
    // The suite applies just the lines flagged as valid. The inner horizontal and vertical ones
    // are not flagged, so lines between the cells of the range stay as they are.
    border.IsTopLineValid = border.IsBottomLineValid = border.IsLeftLineValid = border.IsRightLineValid = true;
    setProp(rangeAt(a), "TableBorder", border);
    return std::string();
}

std::optional<std::string> Calc::cellAutoFormat(Call& c, const CellRangeAddress& a, std::size_t from) {
    Reference<css::container::XNameAccess> formats(
        Reference<css::lang::XMultiServiceFactory>(ctx_->getServiceManager(), UNO_QUERY_THROW)
            ->createInstance(ou("com.sun.star.sheet.TableAutoFormats")),
        UNO_QUERY_THROW);
    const Sequence<rtl::OUString> names = formats->getElementNames();
    if (names.getLength() == 0) return std::nullopt;
    // The argument counts from 1 and is held within the list: with 10 formats, 16 picks the last
    // one at index 9. The test for an empty list has to come first, since clamp needs a lower
    // bound that is not above the upper one.
    const int i = std::clamp(int(c.arg(from, 0).asNumber(1)) - 1, 0, int(names.getLength()) - 1);
    Reference<css::table::XAutoFormattable>(rangeAt(a), UNO_QUERY_THROW)->autoFormat(names[i]);
    return std::string();
}

std::optional<std::string> Calc::cellCopy(Call& c, const CellRangeAddress& a, std::size_t from) {
    // Nothing is moved or copied yet. Cut and copy share this handler and differ in the flag that
    // cellPaste reads.
    copied_ = a;
    cut_ = c.m[from].lower == "cut";
    return std::string();
}

std::optional<std::string> Calc::cellPaste(Call&, const CellRangeAddress& a, std::size_t) {
    if (!copied_) return std::nullopt;
    Reference<css::sheet::XCellRangeMovement> mv(active(), UNO_QUERY_THROW);
    // The top left cell is enough: the size comes from the copied range, so the extent of the
    // selection pasted into does not matter.
    css::table::CellAddress to{a.Sheet, a.StartColumn, a.StartRow};
    if (cut_)
        mv->moveRange(to, *copied_);
    else
        mv->copyRange(to, *copied_);
    // After the move a further paste must not move again, so the flag is dropped. copied_ stays,
    // which lets one copy be pasted several times.
    cut_ = false;
    return std::string();
}

std::optional<std::string> Calc::cellClear(Call& c, const CellRangeAddress& a, std::size_t from) {
    // The number is a set of CellFlags. 1 | 2 | 4 | 16 covers values, dates, texts and formulas
    // and leaves out notes, which are 8, and formatting. 1023 sets the ten lowest bits, so clear
    // takes the formatting away too.
    Reference<css::sheet::XSheetOperation>(rangeAt(a), UNO_QUERY_THROW)
        ->clearContents(c.m[from].lower == "clear" ? 1023 : 1 | 2 | 4 | 16);
    return std::string();
}

std::optional<std::string> Calc::cellRow(Call&, const CellRangeAddress& a, std::size_t) {
    // The first row of the range, counted from 1: Range("C5:D9") answers 5, and its column is 3 by
    // the same rule.
    return std::to_string(a.StartRow + 1);
}

std::optional<std::string> Calc::cellColumn(Call&, const CellRangeAddress& a, std::size_t) {
    return std::to_string(a.StartColumn + 1);
}

// What follows a cell target, in the order tried.
const Route<Calc::CellHandler> Calc::kCells[] = {
    {"select", &Calc::cellSelect},
    {"activate", &Calc::cellSelect},
    {"value", &Calc::cellValue},
    {"formular1c1", &Calc::cellValue},
    {"formula", &Calc::cellValue},
    {"text", &Calc::cellValue},
    {"value2", &Calc::cellValue},
    {"font.name", &Calc::cellFontName},
    {"font.size", &Calc::cellFontSize},
    {"font.bold", &Calc::cellFontBold},
    {"font.italic", &Calc::cellFontItalic},
    {"font.underline", &Calc::cellFontUnderline},
    {"font.colorindex", &Calc::cellFontColour},
    {"font.color", &Calc::cellFontColour},
    {"numberformat", &Calc::cellNumberFormat},
    {"numberformatlocal", &Calc::cellNumberFormat},
    {"horizontalalignment", &Calc::cellHAlignment},
    {"verticalalignment", &Calc::cellVAlignment},
    {"wraptext", &Calc::cellWrapText},
    {"mergecells", &Calc::cellMerge},
    {"interior.colorindex", &Calc::cellInterior},
    {"interior.color", &Calc::cellInterior},
    {"interior.pattern", &Calc::cellPattern},
    {"columnwidth", &Calc::cellColumnWidth},
    {"columns.columnwidth", &Calc::cellColumnWidth},
    {"rowheight", &Calc::cellRowHeight},
    {"rows.rowheight", &Calc::cellRowHeight},
    {"autofit", &Calc::cellAutoFit},
    {"columns.autofit", &Calc::cellAutoFit},
    {"rows.autofit", &Calc::cellAutoFit},
    {"insert", &Calc::cellInsert},
    {"delete", &Calc::cellDelete},
    {"autofilter", &Calc::cellAutoFilter},
    {"borderaround", &Calc::cellBorderAround},
    {"autoformat", &Calc::cellAutoFormat},
    {"copy", &Calc::cellCopy},
    {"cut", &Calc::cellCopy},
    {"paste", &Calc::cellPaste},
    {"clearcontents", &Calc::cellClear},
    {"clear", &Calc::cellClear},
    {"row", &Calc::cellRow},
    {"column", &Calc::cellColumn},
};

// Looks up the members that follow the target, starting at from. The same from goes on to the
// handler, so handlers shared by several routes can read the name they were called by.
std::optional<std::string> Calc::cells(Call& c, const CellRangeAddress& a, std::size_t from) {
    const Route<CellHandler>* r = findRoute(kCells, c.m, from);
    return r ? (this->*r->handler)(c, a, from) : std::nullopt;
}

std::optional<std::string> Calc::pageSetup(Call& c, const std::string& what) {
    // The settings belong to the page style and not to the sheet, so a change here shows on all
    // sheets that use the same style.
    const std::string styleName = anyText(getProp(active(), "PageStyle"));
    Reference<css::style::XStyleFamiliesSupplier> fam(doc(), UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> pages(fam->getStyleFamilies()->getByName(ou("PageStyles")), UNO_QUERY_THROW);
    Reference<css::uno::XInterface> style(pages->getByName(ou(styleName)), UNO_QUERY_THROW);
    const std::string& v = c.value;
    const bool header = what.find("header") != std::string::npos, footer = what.find("footer") != std::string::npos;
    if (header || footer) {
        const char* prop = header ? "RightPageHeaderContent" : "RightPageFooterContent";
        // This runs before the test for a write, so reading a header text also switches the header
        // on.
        setProp(style, header ? "HeaderIsOn" : "FooterIsOn", true);
        Reference<css::sheet::XHeaderFooterContent> content(getProp(style, prop), UNO_QUERY_THROW);
        // The start of the name picks the side: "leftheader" takes the left text and
        // "centerfooter" the middle one; names starting otherwise take the right text.
        Reference<css::text::XText> part = what.rfind("left", 0) == 0     ? content->getLeftText()
                                           : what.rfind("center", 0) == 0 ? content->getCenterText()
                                                                          : content->getRightText();
        if (!c.set()) return str(part->getString());
        part->setString(ou(v));
        // The content object is a copy of what the style holds. Changing its text has no effect on
        // the page until the object is written back to the property.
        setProp(style, prop, content);
        return std::string();
    }
    return pageStyle(c, style, what, false, state_);
}

// Looks the active chart up by name each time, so no reference outlives a chart that has been
// removed. Null means that there is no active chart, that its sheet no longer has one of that
// name, or that the embedded object is not a chart, and chart then declines the call.
Reference<css::chart::XChartDocument> Calc::chartDoc() const {
    if (chart_.empty()) return nullptr;
    Reference<css::table::XTableChartsSupplier> sup(sheet(chartSheet_), UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> charts(sup->getCharts(), UNO_QUERY_THROW);
    if (!charts->hasByName(ou(chart_))) return nullptr;
    Reference<css::document::XEmbeddedObjectSupplier> emb(charts->getByName(ou(chart_)), UNO_QUERY_THROW);
    return {emb->getEmbeddedObject(), UNO_QUERY};
}

// Gives the object whose fill and lines stand for the selected part. For the plot area this is the
// wall where the diagram offers one, and otherwise the diagram itself.
Reference<css::uno::XInterface> Calc::chartPart() const {
    Reference<css::chart::XChartDocument> cd = chartDoc();
    if (!cd.is()) return nullptr;
    if (sel_.kind == Selection::Kind::ChartArea) return cd->getArea();
    if (sel_.kind == Selection::Kind::Legend) return cd->getLegend();
    Reference<css::chart::X3DDisplay> d(cd->getDiagram(), UNO_QUERY);
    return d.is() ? Reference<css::uno::XInterface>(d->getWall()) : Reference<css::uno::XInterface>(cd->getDiagram());
}

// ---- the active chart ----

std::optional<std::string> Calc::chartType(Call& c, const ChartRef& cd) {
    // The number is answered as it was given and not worked out from the diagram, since several
    // numbers lead to one diagram: 72 to 75 all become an XY diagram.
    if (!c.set()) return chartState_["type"];
    const std::string& v = c.value;
    const int t = int(numberOf(v));
    // Upright bars are the starting point. Numbers without a case keep it, among them 51, which
    // addChart records for a new chart.
    const char* service = "com.sun.star.chart.BarDiagram";
    bool vertical = false, stacked = false, percent = false;
    switch (t) {
    case 52: stacked = true; break;
    case 53: percent = true; break;
    // In the suite Vertical turns the bars to lie on their side, so 57 and 58 set it and the
    // upright types leave it off.
    case 57: vertical = true; break;
    case 58:
        vertical = true;
        stacked = true;
        break;
    case 4:
    case 65: service = "com.sun.star.chart.LineDiagram"; break;
    case 63:
        service = "com.sun.star.chart.LineDiagram";
        stacked = true;
        break;
    case 5:
    case -4102:
    case 69: service = "com.sun.star.chart.PieDiagram"; break;
    case -4120: service = "com.sun.star.chart.DonutDiagram"; break;
    case 1:
    case -4098: service = "com.sun.star.chart.AreaDiagram"; break;
    case 76:
        service = "com.sun.star.chart.AreaDiagram";
        stacked = true;
        break;
    case -4169:
    case 72:
    case 73:
    case 74:
    case 75: service = "com.sun.star.chart.XYDiagram"; break;
    case -4151: service = "com.sun.star.chart.NetDiagram"; break;
    default: break;
    }
    Reference<css::lang::XMultiServiceFactory> f(cd, UNO_QUERY_THROW);
    // Diagrams come from the chart document's own factory. The new one is attached first and then
    // given its properties.
    Reference<css::chart::XDiagram> d(f->createInstance(rtl::OUString::createFromAscii(service)), UNO_QUERY_THROW);
    cd->setDiagram(d);
    Reference<css::beans::XPropertySet> dp(d, UNO_QUERY);
    if (std::string(service) == "com.sun.star.chart.BarDiagram") setProp(d, "Vertical", vertical);
    if (stacked || percent) {
        // Not all diagram types can be stacked, and setting an unknown property would fail, so
        // each one is asked for first. Type 53 sets Percent and leaves Stacked false.
        if (dp->getPropertySetInfo()->hasPropertyByName(ou("Stacked"))) setProp(d, "Stacked", stacked);
        if (dp->getPropertySetInfo()->hasPropertyByName(ou("Percent"))) setProp(d, "Percent", percent);
    }
    if (t == -4102) setProp(d, "Dim3D", true);
    // Recorded last, so if the suite throws on the way, the earlier type is still the one
    // answered.
    chartState_["type"] = v;
    return std::string();
}

std::optional<std::string> Calc::chartLocation(Call&, const ChartRef&) {
    // The chart stays an object of its sheet.
    return std::string();
}

std::optional<std::string> Calc::chartSource(Call& c, const ChartRef& cd) {
    const Arg& src = c.arg(1, 0);
    std::optional<CellRangeAddress> addr;
    // A plain text source is read on the active sheet. A source written as a path is walked from
    // left to right, and the sheet it names applies to the range that follows it:
    // Sheets(2).Range("A1:B5") sets sh to 1 before the range is resolved.
    if (src.kind == Arg::Kind::Text)
        addr = byName(src.text, sheet_);
    else if (src.kind == Arg::Kind::Path) {
        sal_Int16 sh = sheet_;
        for (const Member& m : src.members) {
            if ((m.lower == "sheets" || m.lower == "worksheets") && !m.args.empty()) {
                const sal_Int32 i = sheetIndex(m.args[0]);
                if (i < 0) return std::nullopt;
                sh = sal_Int16(i);
            } else if (m.lower == "range" && !m.args.empty()) {
                addr = byName(m.args[0].asText(), sh);
            }
        }
    }
    // Nothing has been changed up to here, so a source that cannot be resolved leaves the chart
    // with its old data.
    if (!addr) return std::nullopt;
    Reference<css::table::XTableChartsSupplier> sup(sheet(chartSheet_), UNO_QUERY_THROW);
    Reference<css::container::XNameAccess> charts(sup->getCharts(), UNO_QUERY_THROW);
    Reference<css::table::XTableChart> tc(charts->getByName(ou(chart_)), UNO_QUERY_THROW);
    tc->setRanges(Sequence<CellRangeAddress>(&*addr, 1));
    // The second argument says how the data is split into series: 1 by rows, anything else by
    // columns, which is also what a missing argument gives.
    const int plotBy = int(c.arg(1, 1).asNumber(2));
    setProp(cd->getDiagram(), "DataRowSource",
            plotBy == 1 ? css::chart::ChartDataRowSource_ROWS : css::chart::ChartDataRowSource_COLUMNS);
    return std::string();
}

std::optional<std::string> Calc::chartHasTitle(Call& c, const ChartRef& cd) {
    if (!c.set()) return anyText(getProp(cd, "HasMainTitle"));
    setProp(cd, "HasMainTitle", isOn(c.value));
    return std::string();
}

std::optional<std::string> Calc::chartTitle(Call& c, const ChartRef& cd) {
    if (!c.set()) return anyText(getProp(cd->getTitle(), "String"));
    // Switching the title on first means that writing a text also makes a title appear on a chart
    // that had none.
    setProp(cd, "HasMainTitle", true);
    setProp(cd->getTitle(), "String", ou(c.value));
    return std::string();
}

namespace {
const char* axisLetter(const Call& c) {
    // Axes(1) is X, Axes(2) is Y and any other number Z. Without an argument it is X.
    const int axis = int(c.arg(1, 0).asNumber(1));
    return axis == 1 ? "X" : axis == 2 ? "Y" : "Z";
}
}  // namespace

std::optional<std::string> Calc::axisFlag(Call& c, const ChartRef& cd) {
    const std::string& what = c.m[2].lower;
    // The property name is put together from the axis and the flag: Axes(2).HasMajorGridlines
    // becomes "HasYAxisGrid" and Axes(1).HasTitle becomes "HasXAxisTitle". Anything but those two
    // flags means the minor grid, so another route to this handler would need its own case.
    const std::string prop = std::string("Has") + axisLetter(c) +
                             (what == "hastitle"            ? "AxisTitle"
                              : what == "hasmajorgridlines" ? "AxisGrid"
                                                            : "AxisHelpGrid");
    if (!c.set()) return anyText(getProp(cd->getDiagram(), prop.c_str()));
    setProp(cd->getDiagram(), prop.c_str(), isOn(c.value));
    return std::string();
}

std::optional<std::string> Calc::axisTitle(Call& c, const ChartRef& cd) {
    Reference<css::chart::XDiagram> diagram = cd->getDiagram();
    const int axis = int(c.arg(1, 0).asNumber(1));
    Reference<css::drawing::XShape> title;
    if (axis == 1)
        title = Reference<css::chart::XAxisXSupplier>(diagram, UNO_QUERY_THROW)->getXAxisTitle();
    else if (axis == 2)
        title = Reference<css::chart::XAxisYSupplier>(diagram, UNO_QUERY_THROW)->getYAxisTitle();
    else {
        // A diagram without depth may have no Z axis, so this query does not throw and a missing
        // interface declines the call. X and Y are expected to be there and use the throwing form.
        Reference<css::chart::XAxisZSupplier> z(diagram, UNO_QUERY);
        if (!z.is()) return std::nullopt;
        title = z->getZAxisTitle();
    }
    if (!c.set()) return anyText(getProp(title, "String"));
    // As with the chart title, the axis title is made visible before its text is set.
    setProp(diagram, (std::string("Has") + axisLetter(c) + "AxisTitle").c_str(), true);
    setProp(title, "String", ou(c.value));
    return std::string();
}

std::optional<std::string> Calc::selectChartPart(Call& c, const ChartRef& cd) {
    const std::string& part = c.m[1].lower;
    // Changes the kind alone. Calls on the selection then go to the chart part through
    // selectionOf, until selectCells makes it cells again.
    sel_.kind = part == "chartarea"  ? Selection::Kind::ChartArea
                : part == "plotarea" ? Selection::Kind::PlotArea
                                     : Selection::Kind::Legend;
    // The legend is the one part that can be switched off, so selecting it turns it on and later
    // formatting has something to show on.
    if (sel_.kind == Selection::Kind::Legend) setProp(cd, "HasLegend", true);
    return std::string("-1");
}

std::optional<std::string> Calc::hasLegend(Call& c, const ChartRef& cd) {
    if (!c.set()) return anyText(getProp(cd, "HasLegend"));
    setProp(cd, "HasLegend", isOn(c.value));
    return std::string();
}

std::optional<std::string> Calc::seriesCount(Call&, const ChartRef& cd) {
    Reference<css::chart::XChartDataArray> data(cd->getData(), UNO_QUERY_THROW);
    // Used if the property cannot be read. With series in columns, data of 5 rows and 3 columns
    // has 3 series, and with series in rows it has 5.
    css::chart::ChartDataRowSource src = css::chart::ChartDataRowSource_COLUMNS;
    getProp(cd->getDiagram(), "DataRowSource") >>= src;
    return std::to_string(src == css::chart::ChartDataRowSource_ROWS ? data->getRowDescriptions().getLength()
                                                                     : data->getColumnDescriptions().getLength());
}

std::optional<std::string> Calc::seriesAxisGroup(Call& c, const ChartRef& cd) {
    // Series count from 1 in the call and from 0 in the suite, so SeriesCollection(3) asks for row
    // properties 2.
    const sal_Int32 series = sal_Int32(c.arg(1, 0).asNumber(1)) - 1;
    Reference<css::beans::XPropertySet> row = cd->getDiagram()->getDataRowProperties(series);
    if (c.set()) {
        // The suite numbers the axes differently: group 2 is its secondary Y axis, 4, and any
        // other group is the primary one, 2. Reading turns this round and answers "1" unless the
        // axis is 4.
        row->setPropertyValue(ou("Axis"), Any(sal_Int32(int(numberOf(c.value)) == 2 ? 4 : 2)));
        return std::string();
    }
    sal_Int32 ax = 2;
    row->getPropertyValue(ou("Axis")) >>= ax;
    return std::string(ax == 4 ? "2" : "1");
}

std::optional<std::string> Calc::dataLabels(Call& c, const ChartRef& cd) {
    // 2 values, 3 percentages, 4 labels, 5 labels and percentages, -4142 none.
    const int t = int(c.arg(1, 0).asNumber(2));
    // Captions are bit flags, which is why labels and percentages can be joined with |. An
    // unlisted type shows the values, as does a missing argument through its default of 2.
    const sal_Int32 caption = t == 3   ? css::chart::ChartDataCaption::PERCENT
                              : t == 4 ? css::chart::ChartDataCaption::TEXT
                              : t == 5 ? (css::chart::ChartDataCaption::TEXT | css::chart::ChartDataCaption::PERCENT)
                              : t == -4142 ? css::chart::ChartDataCaption::NONE
                                           : css::chart::ChartDataCaption::VALUE;
    Reference<css::chart::XChartDataArray> data(cd->getData(), UNO_QUERY_THROW);
    Reference<css::chart::XDiagram> diagram = cd->getDiagram();
    for (sal_Int32 i = 0; i < data->getColumnDescriptions().getLength(); ++i)
        diagram->getDataRowProperties(i)->setPropertyValue(ou("DataCaption"), Any(caption));
    return std::string();
}

std::optional<std::string> Calc::dataTableFlag(Call& c, const ChartRef&) {
    // This suite's charts have no data table under the plot; the flags are kept as given.
    const std::string key = shapeOf(c.m, 1);
    if (c.set()) chartState_[key] = c.value;
    return c.set() ? std::string() : chartState_[key];
}

const Route<Calc::ChartHandler> Calc::kChart[] = {
    {"activechart.charttype", &Calc::chartType},
    {"activechart.location", &Calc::chartLocation},
    {"activechart.setsourcedata", &Calc::chartSource},
    {"activechart.hastitle", &Calc::chartHasTitle},
    {"activechart.charttitle.characters.text", &Calc::chartTitle},
    {"activechart.charttitle.text", &Calc::chartTitle},
    {"activechart.charttitle.caption", &Calc::chartTitle},
    {"activechart.axes.hastitle", &Calc::axisFlag},
    {"activechart.axes.hasmajorgridlines", &Calc::axisFlag},
    {"activechart.axes.hasminorgridlines", &Calc::axisFlag},
    {"activechart.axes.axistitle.characters.text", &Calc::axisTitle},
    {"activechart.axes.axistitle.text", &Calc::axisTitle},
    {"activechart.axes.axistitle.caption", &Calc::axisTitle},
    {"activechart.chartarea.select", &Calc::selectChartPart},
    {"activechart.plotarea.select", &Calc::selectChartPart},
    {"activechart.legend.select", &Calc::selectChartPart},
    {"activechart.haslegend", &Calc::hasLegend},
    {"activechart.seriescollection.count", &Calc::seriesCount},
    {"activechart.seriescollection.axisgroup", &Calc::seriesAxisGroup},
    {"activechart.applydatalabels", &Calc::dataLabels},
    {"activechart.hasdatatable", &Calc::dataTableFlag},
    {"activechart.datatable.showlegendkey", &Calc::dataTableFlag},
};

// The chart document is looked up once and handed to the handler, so a chart handler starts with a
// live chart and need not test for null.
std::optional<std::string> Calc::chart(Call& c) {
    Reference<css::chart::XChartDocument> cd = chartDoc();
    if (!cd.is()) return std::nullopt;
    const Route<ChartHandler>* r = findRoute(kChart, c.m);
    return r ? (this->*r->handler)(c, cd) : std::nullopt;
}

// ---- workbooks, sheets and what the application answers ----

std::optional<std::string> Calc::addWorkbook(Call& c) {
    const Arg& tpl = c.arg(1, 0);
    // With a file named, the new workbook is made from it as a template. Otherwise the suite's
    // factory address gives an empty spreadsheet.
    if (tpl.kind == Arg::Kind::Text && !tpl.text.empty())
        newWorkbook(fileUrl(tpl.text), true);
    else
        newWorkbook("private:factory/scalc", false);
    return std::string();
}

std::optional<std::string> Calc::openWorkbook(Call& c) {
    // The password is the fifth argument of the call, hence position 4.
    newWorkbook(fileUrl(c.arg(1, 0).asText()), false, c.arg(1, 4).asText());
    return std::string();
}

std::optional<std::string> Calc::workbookCount(Call&) { return std::to_string(docs_.size()); }

// Serves both Save and SaveAs. Without a file name the workbook is stored where it already lives,
// and one that has no location yet declines the call instead of inventing a name.
std::optional<std::string> Calc::saveAs(Call& c) {
    std::string file = c.arg(1, 0).asText();
    if (file.empty()) {
        Reference<css::frame::XStorable> s(doc(), UNO_QUERY_THROW);
        if (!s->hasLocation()) return std::nullopt;
        s->store();
        return std::string();
    }
    std::string ext = lowerOf(std::filesystem::path(file).extension().string());
    const int format = int(c.arg(1, 1).asNumber(0));
    // The format number matters just when the name has no extension: "report" with 56 becomes
    // "report.xls", with 6 "report.csv", and with no format "report.xlsx".
    if (ext.empty()) {
        ext = format == 56 ? ".xls" : format == 6 ? ".csv" : format == 51 || format == 0 ? ".xlsx" : ".ods";
        file += ext;
    }
    // The extension alone picks the filter, also when the format number says something else. An
    // extension not listed is written in the suite's own spreadsheet format.
    const char* filter = ext == ".xlsx"                    ? "Calc MS Excel 2007 XML"
                         : ext == ".xls"                   ? "MS Excel 97"
                         : ext == ".csv"                   ? "Text - txt - csv (StarCalc)"
                         : ext == ".pdf"                   ? "calc_pdf_Export"
                         : ext == ".html" || ext == ".htm" ? "HTML (StarCalc)"
                                                           : "calc8";
    // The workbook takes the name it is saved under; a PDF or a page is a copy.
    store(doc(), file, filter, ext != ".pdf" && ext != ".html" && ext != ".htm");
    return std::string();
}

std::optional<std::string> Calc::closeWorkbook(Call& c) {
    if (isOn(c.arg(1, 0).asText())) {
        Reference<css::frame::XStorable> s(doc(), UNO_QUERY_THROW);
        // Saving is done when the first argument asks for it and the workbook has a location. One
        // that was not stored before is closed without saving.
        if (s->hasLocation()) s->store();
    }
    // Closing comes before the removal, because doc() means the last entry and would name the
    // workbook underneath afterwards.
    close(doc());
    docs_.pop_back();
    sheet_ = 0;
    chart_.clear();
    // The workbook underneath becomes active at the first cell of its first sheet; the place it
    // was left at is not remembered.
    if (!docs_.empty()) selectCells({0, 0, 0, 0, 0});
    return std::string();
}

std::optional<std::string> Calc::workbookName(Call&) {
    return str(Reference<css::frame::XModel>(doc(), UNO_QUERY_THROW)->getURL());
}

std::optional<std::string> Calc::addSheet(Call&) {
    // Counting starts after the number of sheets, so a workbook with three gets "Hoja4", or the
    // next free number if that name is taken.
    int n = sheetList()->getCount() + 1;
    while (sheets()->hasByName(ou("Hoja" + std::to_string(n)))) ++n;
    // The sheet goes in at the active position and pushes the active one back, so the same sheet_
    // now means the new sheet, which the next line selects.
    sheets()->insertNewByName(ou("Hoja" + std::to_string(n)), sheet_);
    selectCells({sheet_, 0, 0, 0, 0});
    return std::string();
}

std::optional<std::string> Calc::sheetCount(Call&) { return std::to_string(sheetList()->getCount()); }

std::optional<std::string> Calc::selectSheet(Call& c) {
    const sal_Int32 i = sheetIndex(c.arg(0, 0));
    // An unknown sheet leaves the selection as it was.
    if (i < 0) return std::nullopt;
    selectCells({sal_Int16(i), 0, 0, 0, 0});
    return std::string("-1");
}

std::optional<std::string> Calc::sheetNameOf(Call& c) {
    const sal_Int32 i = sheetIndex(c.arg(0, 0));
    if (i < 0) return std::nullopt;
    if (!c.set()) return sheetName(i);
    Reference<css::container::XNamed>(sheet(i), UNO_QUERY_THROW)->setName(ou(c.value));
    return std::string();
}

std::optional<std::string> Calc::sheetIndexOf(Call& c) {
    const sal_Int32 i = sheetIndex(c.arg(0, 0));
    if (i < 0) return std::nullopt;
    return std::to_string(i + 1);
}

std::optional<std::string> Calc::deleteSheet(Call& c) {
    const sal_Int32 i = sheetIndex(c.arg(0, 0));
    if (i < 0) return std::nullopt;
    sheets()->removeByName(ou(sheetName(i)));
    // The positions after the deleted sheet have moved, so the old one may name another sheet or
    // none. The selection starts again at the first sheet.
    selectCells({0, 0, 0, 0, 0});
    return std::string();
}

std::optional<std::string> Calc::sheetCells(Call& c) {
    // Sheets(2).Range("A1").Value: a target on another sheet, which stays
    // the active one only when selected.
    const sal_Int32 i = sheetIndex(c.arg(0, 0));
    // The sheet has to be followed by a target and by something to do with it: three members at
    // least, as in Sheets(2).Range("A1").Value.
    if (i < 0 || c.m.size() <= 2) return std::nullopt;
    const sal_Int16 keep = sheet_;
    // The switch has to come before target, which resolves against sheet_. Handlers such as
    // cellInsert and cellPaste work on active() and also need it to be the named sheet.
    sheet_ = sal_Int16(i);
    auto t = target(c.m[1]);
    std::optional<std::string> r = t ? cells(c, *t, 2) : std::nullopt;
    if (shapeOf(c.m, 2) != "select") sheet_ = keep;
    return r;
}

std::optional<std::string> Calc::activeSheetName(Call& c) {
    if (!c.set()) return sheetName(sheet_);
    Reference<css::container::XNamed>(active(), UNO_QUERY_THROW)->setName(ou(c.value));
    return std::string();
}

std::optional<std::string> Calc::activeSheetIndex(Call&) { return std::to_string(sheet_ + 1); }

std::optional<std::string> Calc::printOut(Call& c) {
    // The number of copies is the third argument, and values below 1 are raised to 1.
    const int copies = int(c.arg(1, 2).asNumber(1));
    Reference<css::view::XPrintable> p(doc(), UNO_QUERY_THROW);
    // Wait makes the call return after the job has been handed over, so a workbook closed by the
    // next call is not closed while it is still printing.
    p->print(props({pv("CopyCount", Any(sal_Int16(std::max(1, copies)))), pv("Wait", Any(true))}));
    return std::string();
}

std::optional<std::string> Calc::pageSetupOf(Call& c) { return pageSetup(c, c.m[2].lower); }

std::optional<std::string> Calc::addChart(Call&) {
    // The chart takes the cells selected last, also when a part of another chart is selected now.
    CellRangeAddress data = sel_.range;
    // As in cellAutoFilter, a single cell stands for the filled block around it.
    if (data.StartRow == data.EndRow && data.StartColumn == data.EndColumn) {
        Reference<css::sheet::XSheetCellCursor> cur =
            active()->createCursorByRange(Reference<css::sheet::XSheetCellRange>(rangeAt(data), UNO_QUERY_THROW));
        cur->collapseToCurrentRegion();
        data = Reference<css::sheet::XCellRangeAddressable>(cur, UNO_QUERY_THROW)->getRangeAddress();
    }
    Reference<css::table::XTableChartsSupplier> sup(active(), UNO_QUERY_THROW);
    Reference<css::table::XTableCharts> charts = sup->getCharts();
    int n = 1;
    while (charts->hasByName(ou("Grafico" + std::to_string(n)))) ++n;
    // The name makes the new chart the active one. chartDoc needs the name and the sheet together,
    // so they are set side by side.
    chart_ = "Grafico" + std::to_string(n);
    chartSheet_ = sheet_;
    // Beside the data, the size the automation gives a new chart.
    sal_Int32 x = 0;
    Reference<css::table::XColumnRowRange> cr(active(), UNO_QUERY_THROW);
    Reference<css::container::XIndexAccess> cols(cr->getColumns(), UNO_QUERY_THROW);
    // Adds up the widths through one column past the data. For data in A to C, EndColumn is 2,
    // columns 0 to 3 are added, and the chart starts at the left edge of E with D left free. The
    // sum stops after 200 columns for very wide data.
    for (sal_Int32 i = 0; i <= data.EndColumn + 1 && i < 200; ++i) {
        sal_Int32 w = 0;
        getProp(cols->getByIndex(i).get<Reference<css::uno::XInterface>>(), "Width") >>= w;
        x += w;
    }
    // Measured in hundredths of a millimetre: 5 mm from the top, 127 mm wide and 76.2 mm high. The
    // two flags take the first row and the first column of the data as labels.
    charts->addNewByName(ou(chart_), css::awt::Rectangle{x, 500, 12700, 7620}, Sequence<CellRangeAddress>(&data, 1),
                         true, true);
    // The remembered settings belong to the chart before. Type 51 is recorded because chartType
    // answers from here, and a new chart has to have an answer.
    chartState_.clear();
    chartState_["type"] = "51";
    return std::string();
}

std::optional<std::string> Calc::chartCount(Call&) {
    Reference<css::table::XTableChartsSupplier> sup(active(), UNO_QUERY_THROW);
    return std::to_string(Reference<css::container::XIndexAccess>(sup->getCharts(), UNO_QUERY_THROW)->getCount());
}

std::optional<std::string> Calc::selectionOf(Call& c) {
    // With cells selected, the call is handled like one on any other range; what follows is for
    // parts of the chart.
    if (sel_.kind == Selection::Kind::Cells) return cellTarget(c);
    // A part of the chart is selected.
    Reference<css::uno::XInterface> part = chartPart();
    if (!part.is()) return std::nullopt;
    const std::string rest = shapeOf(c.m, 1);
    const std::string& v = c.value;
    if (rest == "position" && sel_.kind == Selection::Kind::Legend) {
        const int p = int(numberOf(v));
        const auto pos = p == -4131   ? css::chart::ChartLegendPosition_LEFT
                         : p == -4160 ? css::chart::ChartLegendPosition_TOP
                         : p == -4107 ? css::chart::ChartLegendPosition_BOTTOM
                                      : css::chart::ChartLegendPosition_RIGHT;
        if (c.set()) setProp(part, "Alignment", pos);
        return std::string();
    }
    // Reading answers what was last written under the same path and does not ask the chart. A path
    // not written before gives an empty string.
    if (!c.set()) return state_[rest];
    // The value is kept even when none of the branches below knows the path, so such a setting is
    // accepted and can be read back without changing the chart.
    state_[rest] = v;
    if (rest == "interior.colorindex") {
        // A fill colour shows when the part is filled at all, so the style is set to solid along
        // with it.
        setProp(part, "FillStyle", css::drawing::FillStyle_SOLID);
        setProp(part, "FillColor", std::max<sal_Int32>(0, paletteColour(int(numberOf(v)))));
    } else if (rest == "border.colorindex") {
        // An index without a colour gives a negative number, which is raised to 0, black.
        setProp(part, "LineColor", std::max<sal_Int32>(0, paletteColour(int(numberOf(v)))));
    } else if (rest == "border.weight") {
        const int w = int(numberOf(v));
        // The widths match those of cellBorderAround except for weight 1, which is 0 here, the
        // thinnest line the suite draws.
        setProp(part, "LineWidth", sal_Int32(w == 1 ? 0 : w == -4138 ? 53 : w == 4 ? 79 : 26));
    } else if (rest == "border.linestyle") {
        const int s = int(numberOf(v));
        setProp(part, "LineStyle",
                s == -4142                           ? css::drawing::LineStyle_NONE
                : s == -4115 || s == 4 || s == -4118 ? css::drawing::LineStyle_DASH
                                                     : css::drawing::LineStyle_SOLID);
    }
    return std::string();
}

std::optional<std::string> Calc::replaceCells(Call& c) {
    Reference<css::util::XReplaceable> r(active(), UNO_QUERY_THROW);
    Reference<css::util::XReplaceDescriptor> d = r->createReplaceDescriptor();
    d->setSearchString(ou(c.arg(1, 0).asText()));
    d->setReplaceString(ou(c.arg(1, 1).asText()));
    // The third argument is 1 for whole matches. Missing, it counts as 2, and parts of an entry
    // are replaced as well.
    setProp(d, "SearchWords", int(c.arg(1, 2).asNumber(2)) == 1);
    setProp(d, "SearchCaseSensitive", c.arg(1, 4).asNumber(0) != 0);
    // The number of replacements is turned into a flag: -1 when at least one was made, 0 when
    // nothing was found.
    return std::to_string(r->replaceAll(Reference<css::util::XSearchDescriptor>(d.get())) > 0 ? -1 : 0);
}

// Accepts a reference with or without a sheet in front. "'Mi hoja'!B2" is split at the first
// exclamation mark, the quotes come off, and B2 is resolved on that sheet. The selection moves at
// the very end, so an unknown sheet or range leaves it where it was.
std::optional<std::string> Calc::goTo(Call& c) {
    std::string ref = c.arg(0, 0).asText();
    sal_Int16 sh = sheet_;
    const std::size_t bang = ref.find('!');
    if (bang != std::string::npos) {
        Arg a;
        // Marked as text so that sheetIndex looks for a name: a sheet called "2" is then found by
        // its name and not taken as the second sheet.
        a.kind = Arg::Kind::Text;
        a.text = ref.substr(0, bang);
        if (!a.text.empty() && a.text.front() == '\'') a.text = a.text.substr(1, a.text.size() - 2);
        const sal_Int32 i = sheetIndex(a);
        if (i < 0) return std::nullopt;
        sh = sal_Int16(i);
        ref = ref.substr(bang + 1);
    }
    auto addr = byName(ref, sh);
    if (!addr) return std::nullopt;
    selectCells(*addr);
    return std::string("-1");
}

std::optional<std::string> Calc::runMacro(Call& c) {
    // This method hides the base one of the same name, so the base class has to be named in the
    // call.
    if (!Evaluator::runMacro(doc(), c.arg(0, 0).asText())) return std::nullopt;
    return std::string();
}

std::optional<std::string> Calc::calculate(Call&) {
    Reference<css::sheet::XCalculatable>(doc(), UNO_QUERY_THROW)->calculateAll();
    return std::string();
}

// Splits a call into the target and what is done with it, then hands the rest to cells. The target
// may stand alone, follow the active sheet or workbook, or hold a second target inside it. The
// position given to cells is that of the first member after the resolved target.
std::optional<std::string> Calc::cellTarget(Call& c) {
    // A cell target, on its own or under the active sheet.
    std::size_t at = 0;
    const std::string& head = c.m[0].lower;
    // ActiveSheet.Range("A1").Value has three members, and the target is the second. With two
    // members or fewer there is no room for a leading sheet, and the first is taken as the target.
    if ((head == "activesheet" || head == "activeworkbook") && c.m.size() > 2) at = 1;
    auto t = target(c.m[at]);
    if (!t) return std::nullopt;
    if (c.m.size() == at + 1) {
        // "ActiveCell" = value writes the cell's value.
        if (c.set()) return cellValue(c, *t, at);
        return std::nullopt;
    }
    // Range("A1").Cells(2, 3) and the like: a target inside a target.
    if (c.m.size() > at + 2) {
        const Member& inner = c.m[at + 1];
        if ((inner.lower == "cells" || inner.lower == "range") && !inner.args.empty()) {
            auto t2 = target(inner);
            // Inner cells count from the corner of the outer range: in Range("B2:D5").Cells(2, 3)
            // the inner address is column 2, row 1, and adding column 1, row 1 gives column 3, row
            // 2, which is D3.
            if (t2 && inner.lower == "cells") {
                t2->StartColumn += t->StartColumn;
                t2->EndColumn += t->StartColumn;
                t2->StartRow += t->StartRow;
                t2->EndRow += t->StartRow;
            }
            if (t2) return cells(c, *t2, at + 2);
        }
        // The range is widened to the full limits of the sheet. For EntireRow this is what lets
        // cellInsert and cellDelete recognise whole rows.
        if (inner.lower == "entirerow" || inner.lower == "entirecolumn") {
            CellRangeAddress w = *t;
            if (inner.lower == "entirerow") {
                w.StartColumn = 0;
                w.EndColumn = kLastCol;
            } else {
                w.StartRow = 0;
                w.EndRow = kLastRow;
            }
            return cells(c, w, at + 2);
        }
    }
    return cells(c, *t, at + 1);
}

std::optional<std::string> Calc::activeChart(Call& c) { return chart(c); }

// What is answered with no workbook open.
const Route<Calc::Handler> Calc::kWorkbooks[] = {
    {"workbooks.add", &Calc::addWorkbook},
    {"workbooks.open", &Calc::openWorkbook},
    {"workbooks.count", &Calc::workbookCount},
};

// What needs a workbook, in the order tried; the cell targets come last.
const Route<Calc::Handler> Calc::kWorkbook[] = {
    {"activeworkbook.saveas", &Calc::saveAs},
    {"activeworkbook.save", &Calc::saveAs},
    {"activewindow.close", &Calc::closeWorkbook},
    {"activeworkbook.close", &Calc::closeWorkbook},
    {"activeworkbook.name", &Calc::workbookName},
    {"sheets.add", &Calc::addSheet},
    {"worksheets.add", &Calc::addSheet},
    {"sheets.count", &Calc::sheetCount},
    {"worksheets.count", &Calc::sheetCount},
    {"sheets.select", &Calc::selectSheet},
    {"sheets.activate", &Calc::selectSheet},
    {"worksheets.select", &Calc::selectSheet},
    {"worksheets.activate", &Calc::selectSheet},
    {"sheets.name", &Calc::sheetNameOf},
    {"worksheets.name", &Calc::sheetNameOf},
    {"sheets.index", &Calc::sheetIndexOf},
    {"worksheets.index", &Calc::sheetIndexOf},
    {"sheets.delete", &Calc::deleteSheet},
    {"worksheets.delete", &Calc::deleteSheet},
    {"sheets.**", &Calc::sheetCells},
    {"worksheets.**", &Calc::sheetCells},
    {"activesheet.name", &Calc::activeSheetName},
    {"activesheet.index", &Calc::activeSheetIndex},
    {"activesheet.printout", &Calc::printOut},
    {"activewindow.selectedsheets.printout", &Calc::printOut},
    {"activesheet.pagesetup.**", &Calc::pageSetupOf},
    {"activedocument.pagesetup.**", &Calc::pageSetupOf},
    {"charts.add", &Calc::addChart},
    {"activesheet.chartobjects.add", &Calc::addChart},
    {"shapes.addchart", &Calc::addChart},
    {"activechart.**", &Calc::activeChart},
    {"charts.count", &Calc::chartCount},
    {"selection", &Calc::selectionOf},
    {"selection.**", &Calc::selectionOf},
    {"cells.replace", &Calc::replaceCells},
    {"goto", &Calc::goTo},
    {"run", &Calc::runMacro},
    {"calculate", &Calc::calculate},
    {"activesheet.calculate", &Calc::calculate},
    {"activecell", &Calc::cellTarget},
    {"activecell.**", &Calc::cellTarget},
    {"range", &Calc::cellTarget},
    {"range.**", &Calc::cellTarget},
    {"cells", &Calc::cellTarget},
    {"cells.**", &Calc::cellTarget},
    {"rows", &Calc::cellTarget},
    {"rows.**", &Calc::cellTarget},
    {"columns", &Calc::cellTarget},
    {"columns.**", &Calc::cellTarget},
    {"activesheet.**", &Calc::cellTarget},
    {"activeworkbook.**", &Calc::cellTarget},
};

// The entry point for a call, tried in two steps. The first table works without a workbook and
// comes first, since it holds the calls that open one. The test of docs_ then shields the handlers
// of the second table, which use doc() and would throw on null.
std::optional<std::string> Calc::app(Call& c) {
    if (const auto* r = findRoute(kWorkbooks, c.m)) return (this->*r->handler)(c);
    if (docs_.empty()) return std::nullopt;
    if (const auto* r = findRoute(kWorkbook, c.m)) return (this->*r->handler)(c);
    return std::nullopt;
}

}  // namespace

// Lists the paths of the four tables under short names. calcRouteOf accepts the same names, so a
// table added here needs its branch there as well.
std::vector<RouteTable> calcRouteTables() {
    return {{"workbooks", routePaths(Calc::kWorkbooks)},
            {"workbook", routePaths(Calc::kWorkbook)},
            {"cells", routePaths(Calc::kCells)},
            {"chart", routePaths(Calc::kChart)}};
}

// Tells which path would answer a call, without running its handler or needing a workbook. It uses
// the same findRoute as app, cells and chart, so the order of the tables counts here too. No match
// and an unknown table both give an empty string.
std::string calcRouteOf(const std::string& table, std::vector<Member> members) {
    Evaluator::normalize(members);
    // The tables hold different handler types, so the lambda is generic in the route pointer, and
    // it turns a null one into an empty string.
    auto path = [](const auto* r) { return r ? std::string(r->path) : std::string(); };
    if (table == "workbooks") return path(findRoute(Calc::kWorkbooks, members));
    if (table == "workbook") return path(findRoute(Calc::kWorkbook, members));
    if (table == "cells") return path(findRoute(Calc::kCells, members));
    if (table == "chart") return path(findRoute(Calc::kChart, members));
    return {};
}

// Calc sits in an unnamed namespace, so other sources get it through this function and work with
// it as an Evaluator. The caller owns the result.
std::unique_ptr<Evaluator> makeCalc(Reference<css::uno::XComponentContext> ctx, Reference<css::frame::XDesktop2> d) {
    return std::make_unique<Calc>(std::move(ctx), std::move(d));
}

}  // namespace clinora::suite::uno
